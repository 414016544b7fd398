struct { a: u8 }
