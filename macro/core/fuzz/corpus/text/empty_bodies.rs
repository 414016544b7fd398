enum Empty {} struct S {} struct T(); struct V<>;
