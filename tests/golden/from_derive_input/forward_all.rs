impl Opts {
    fn validate(self) -> tavelin::Result<Self> {
        Ok(self)
    }
}
