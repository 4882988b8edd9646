package dungeon {
    public class Grid {
        public static const FLOOR:int = 0;
        public static const WALL:int = 1;
        public static const DOOR:int = 2;
        public var cells:Vector.<Vector.<int>>;
        private var _w:int;
        private var _h:int;
        public function Grid(rows:Array) {
            _h = rows.length;
            _w = String(rows[0]).length;
            cells = new Vector.<Vector.<int>>(_h);
            for (var y:int = 0; y < _h; y++) {
                var row:Vector.<int> = new Vector.<int>(_w, true);
                for (var x:int = 0; x < _w; x++) {
                    var ch:String = rows[y].charAt(x);
                    row[x] = ch == "#" ? WALL : ch == "+" ? DOOR : FLOOR;
                }
                cells[y] = row;
            }
        }
        public function get width():int { return _w; }
        public function get height():int { return _h; }
        public function inside(x:int, y:int):Boolean { return x >= 0 && y >= 0 && x < _w && y < _h; }
        public function blocks(x:int, y:int):Boolean { return !inside(x, y) || cells[y][x] != FLOOR; }
        public function render(marks:Object = null):String {
            var out:Array = [];
            for (var y:int = 0; y < _h; y++) {
                var s:String = "";
                for (var x:int = 0; x < _w; x++) {
                    var key:String = x + "," + y;
                    if (marks && key in marks) s += marks[key];
                    else s += ".#+".charAt(cells[y][x]);
                }
                out.push(s);
            }
            return out.join("\n");
        }
    }
}
