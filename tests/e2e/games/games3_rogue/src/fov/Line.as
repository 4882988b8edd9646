package fov {
    /** Integer Bresenham from (x0,y0) to (x1,y1), both ends included. */
    public function line(x0:int, y0:int, x1:int, y1:int, visit:Function):Boolean {
        var dx:int = x1 > x0 ? x1 - x0 : x0 - x1;
        var dy:int = -(y1 > y0 ? y1 - y0 : y0 - y1);
        var sx:int = x0 < x1 ? 1 : -1;
        var sy:int = y0 < y1 ? 1 : -1;
        var err:int = dx + dy;
        while (true) {
            if (!visit(x0, y0)) return false;
            if (x0 == x1 && y0 == y1) return true;
            var e2:int = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
        return false;
    }
}
