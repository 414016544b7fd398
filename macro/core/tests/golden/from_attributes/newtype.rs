struct Wrapper(Inner);
