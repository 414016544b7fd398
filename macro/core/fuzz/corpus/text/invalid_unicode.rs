struct Ünïcödé { 名前: String, emoji: &'static str /* 😀 */ }
