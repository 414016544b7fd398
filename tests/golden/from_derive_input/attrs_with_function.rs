struct Docs(Vec<syn::Attribute>);

fn keep_docs(attrs: Vec<syn::Attribute>) -> tavelin::Result<Docs> {
    Ok(Docs(attrs))
}
