package util {
    /** Xorshift32 generator; every step stays in uint. */
    public class Rng {
        private var _state:uint;
        public function Rng(seed:uint) {
            _state = seed == 0 ? 0x9E3779B9 : seed;
        }
        public function get state():uint { return _state; }
        public function next():uint {
            var s:uint = _state;
            s ^= s << 13;
            s ^= s >>> 17;
            s ^= s << 5;
            _state = s;
            return s;
        }
        /** 0 <= result < n */
        public function nextInt(n:int):int {
            return next() % n;
        }
        public function nextFloat():Number {
            return next() / 4294967296;
        }
    }
}
