enum Opts {}
