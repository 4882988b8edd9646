package game {
    public class Hero extends Entity {
        private static var count:int = 0;
        protected var speed:Number = 1.5;
        public var tags:Vector.<String> = new Vector.<String>();
        public function Hero(n:String) { super(n, 10); count++; }
        override public function describe():String { return "hero " + super.describe() + " " + speed; }
        public static function get total():int { return count; }
        public function set boost(v:Number):void { speed += v; }
    }
}
