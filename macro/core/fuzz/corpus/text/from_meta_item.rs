#[derive(FromMetaItem)] struct Old { a: u8 }
