struct Pair(String, String);
