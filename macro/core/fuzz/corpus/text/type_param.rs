#[derive(FromTypeParam)]
#[tavelin(attributes(param), from_ident)]
struct ParamOpts { ident: syn::Ident, bounds: Vec<syn::TypeParamBound>, default: Option<syn::Type> }
