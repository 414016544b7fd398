struct Opts {
    bounds: Vec<syn::TypeParamBound>,
}
