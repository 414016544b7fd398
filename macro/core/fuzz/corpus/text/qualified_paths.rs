struct Q<T: Trait> { x: <T as Trait<u8>>::Assoc<'static, i32>, y: T::Output, z: crate::a::b::<u8>::C, w: self::X, v: super::Y }
