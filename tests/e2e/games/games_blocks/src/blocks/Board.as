package blocks
{
	import core.GameError;

	public class Board
	{
		public static const EMPTY:int = 0;
		public static const SCORES:Array = [0, 40, 100, 300, 1200];

		// Set bits of every 6-bit row mask.
		private static const BITS:Vector.<int> = new Vector.<int>(64, true);
		{
			for (var m:int = 0; m < 64; m++)
			{
				var c:int = 0;
				for (var b:int = m; b != 0; b >>= 1) c += b & 1;
				BITS[m] = c;
			}
		}

		private var _w:int;
		private var _h:int;
		private var _cells:Vector.<int>;
		private var _rowMask:Vector.<uint>;

		public function Board(w:int = 6, h:int = 8)
		{
			_w = w;
			_h = h;
			_cells = new Vector.<int>(w * h, true);
			_rowMask = new Vector.<uint>(h);
		}

		public function get width():int { return _w; }
		public function get height():int { return _h; }

		public function get(x:int, y:int):int
		{
			if (x < 0 || x >= _w || y >= _h) return -1;
			if (y < 0) return EMPTY;
			return _cells[y * _w + x];
		}

		public function fits(cells:Vector.<int>, px:int, py:int):Boolean
		{
			for (var i:int = 0; i < cells.length; i += 2)
			{
				if (get(px + cells[i], py + cells[i + 1]) != EMPTY) return false;
			}
			return true;
		}

		public function place(cells:Vector.<int>, px:int, py:int, id:int):void
		{
			if (!fits(cells, px, py)) throw new GameError("cannot place at " + px + "," + py, GameError.BAD_MOVE);
			for (var i:int = 0; i < cells.length; i += 2)
			{
				var x:int = px + cells[i], y:int = py + cells[i + 1];
				if (y < 0) throw new GameError("overflow", GameError.GAME_OVER);
				_cells[y * _w + x] = id;
				_rowMask[y] |= 1 << x;
			}
		}

		/** Removes full rows, returns how many. */
		public function clearRows():int
		{
			var full:uint = (1 << _w) - 1;
			var cleared:int = 0;
			var y:int = _h - 1;
			while (y >= 0)
			{
				if (_rowMask[y] == full)
				{
					cleared++;
					for (var yy:int = y; yy > 0; yy--)
					{
						_rowMask[yy] = _rowMask[yy - 1];
						for (var x:int = 0; x < _w; x++) _cells[yy * _w + x] = _cells[(yy - 1) * _w + x];
					}
					_rowMask[0] = 0;
					for (x = 0; x < _w; x++) _cells[x] = EMPTY;
				}
				else y--;
			}
			return cleared;
		}

		public function heightOf(x:int):int
		{
			for (var y:int = 0; y < _h; y++) if (_cells[y * _w + x] != EMPTY) return _h - y;
			return 0;
		}

		public function filledCount():int
		{
			var total:int = 0;
			for each (var m:uint in _rowMask) total += BITS[m & 63] + BITS[m >> 6];
			return total;
		}

		public function render():String
		{
			var s:String = "";
			for (var y:int = 0; y < _h; y++)
			{
				var row:String = "";
				for (var x:int = 0; x < _w; x++)
				{
					var c:int = _cells[y * _w + x];
					row += c == EMPTY ? "." : String.fromCharCode(64 + c);
				}
				s += row + (y < _h - 1 ? "|" : "");
			}
			return s;
		}

		public function maskHex():String
		{
			var parts:Array = [];
			for each (var m:uint in _rowMask) parts.push(m.toString(16));
			return parts.join(" ");
		}
	}
}
