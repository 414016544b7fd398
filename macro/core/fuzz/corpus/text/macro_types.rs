struct M { a: vec![u8], b: my_macro!{ x y }, c: ty![(a)] }
