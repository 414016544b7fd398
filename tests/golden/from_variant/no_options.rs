fn finish(opts: Opts) -> Opts {
    opts
}
