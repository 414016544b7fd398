#[tavelin(= 1, "lit", rename == x)] #[tavelin] #[tavelin = 3] struct Bad { #[tavelin(unknown_option, default, default)] a: u8 }
