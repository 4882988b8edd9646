package util {
    public class MathUtil {
        public static function clamp(v:Number, lo:Number, hi:Number):Number { return v < lo ? lo : (v > hi ? hi : v); }
    }
}
