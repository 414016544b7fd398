struct T<A, B,>(A, B,) where A: Clone,; enum E { A, B, }
