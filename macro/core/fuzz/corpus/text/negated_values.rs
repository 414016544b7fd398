#[x = -1] #[y = -2.5e3f32] #[z = -1z0] #[w(a = -1, -2)] struct Negated;
