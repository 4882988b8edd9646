package game {
    public class Hero extends Entity {
        private static var count:int = 0;
        private static var names:Array = Hero.makeNames();
        trace("hero class ready");
        protected var speed:Number = 1.5;
        public var tags:Vector.<String> = new Vector.<String>();
        public function Hero(n:String) { super(n, 10); count++; }
        override public function describe():String { return "hero " + super.describe() + " " + speed; }
        public static function get total():int { return count; }
        public static function makeNames():Array { return ["a", "b"]; }
        public static function get nameCount():int { return Hero.names.length; }
        public function set boost(v:Number):void { speed += v; }
    }
}
