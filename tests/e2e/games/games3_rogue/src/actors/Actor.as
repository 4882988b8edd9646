package actors {
    public class Actor {
        public static var created:int = 0;
        public var x:int;
        public var y:int;
        public var name:String;
        protected var _hp:int;
        public var maxHp:int;
        public function Actor(name:String, x:int, y:int, hp:int) {
            this.name = name;
            this.x = x;
            this.y = y;
            maxHp = _hp = hp;
            Actor.created++;
        }
        public function get hp():int { return _hp; }
        public function set hp(v:int):void { _hp = v < 0 ? 0 : v > maxHp ? maxHp : v; }
        public function get alive():Boolean { return _hp > 0; }
        public function get glyph():String { return "?"; }
        public function attack(target:Actor):Number { return 1; }
        public function describe():String { return name + "(" + hp + "/" + maxHp + ")"; }
    }
}
