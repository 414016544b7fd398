struct Opts(String, String);
