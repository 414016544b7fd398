struct C<const N: usize = { 1 + 2 }, const M: bool = true, T = [u8; N]>([T; M as usize]);
