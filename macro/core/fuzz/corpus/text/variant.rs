#[derive(FromVariant)]
#[tavelin(attributes(v), supports(unit, newtype, tuple, named))]
struct VariantOpts { ident: syn::Ident, discriminant: Option<syn::Expr>, fields: tavelin::ast::Fields<FieldOpts> }
