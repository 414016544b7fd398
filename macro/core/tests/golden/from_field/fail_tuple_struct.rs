struct Opts(u32);
