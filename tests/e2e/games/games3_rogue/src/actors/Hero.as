package actors {
    public class Hero extends Actor {
        public var level:int = 1;
        public var xp:uint = 0;
        public function Hero(x:int, y:int) { super("hero", x, y, 20); }
        override public function get glyph():String { return "@"; }
        override public function attack(target:Actor):Number { return 2.75 + level * 0.5; }
        public function gain(n:int):void {
            xp += n;
            while (xp >= level * 10) { xp -= level * 10; level++; maxHp += 3; hp += 3; }
        }
        override public function describe():String { return super.describe() + " L" + level + " xp" + xp; }
    }
}
