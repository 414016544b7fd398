struct G<T, U { a: T }
