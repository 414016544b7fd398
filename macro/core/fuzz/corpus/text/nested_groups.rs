#[tavelin(a(b(c(d(e = "f")))), g[h{i}], j())] struct N { x: ((((u8)))), y: [[[u8; 1]; 2]; 3] }
