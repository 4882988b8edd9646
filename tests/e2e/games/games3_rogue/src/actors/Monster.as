package actors {
    public class Monster extends Actor {
        private var _kind:String;
        public function Monster(kind:String, x:int, y:int) {
            super(kind, x, y, kind == "orc" ? 9 : 4);
            _kind = kind;
        }
        override public function get glyph():String { return _kind.charAt(0); }
        override public function attack(target:Actor):Number { return _kind == "orc" ? 3.9 : 1.5; }
        /** One step toward (tx,ty), x first; -1 when blocked. */
        public function stepToward(tx:int, ty:int, free:Function):int {
            var dx:int = tx > x ? 1 : tx < x ? -1 : 0;
            var dy:int = ty > y ? 1 : ty < y ? -1 : 0;
            if (dx && free(x + dx, y)) { x += dx; return 0; }
            if (dy && free(x, y + dy)) { y += dy; return 1; }
            return -1;
        }
    }
}
