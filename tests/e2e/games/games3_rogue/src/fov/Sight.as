package fov {
    import dungeon.Grid;
    public class Sight {
        private var _grid:Grid;
        public var seen:Vector.<Vector.<Boolean>>;
        public function Sight(grid:Grid) {
            _grid = grid;
        }
        public function compute(ox:int, oy:int, radius:int):int {
            seen = new Vector.<Vector.<Boolean>>();
            for (var y:int = 0; y < _grid.height; y++) seen.push(new Vector.<Boolean>(_grid.width));
            var count:int = 0;
            var g:Grid = _grid;
            var mark:Function = function(x:int, y:int):Boolean {
                if (!g.inside(x, y)) return false;
                if (!seen[y][x]) { seen[y][x] = true; count++; }
                return x == ox && y == oy || !g.blocks(x, y);
            };
            for (var ty:int = oy - radius; ty <= oy + radius; ty++)
                for (var tx:int = ox - radius; tx <= ox + radius; tx++)
                    if ((tx - ox) * (tx - ox) + (ty - oy) * (ty - oy) <= radius * radius)
                        line(ox, oy, tx, ty, mark);
            return count;
        }
    }
}
