package match
{
	import rpg.Dice;

	public class Grid
	{
		public static const GEMS:String = "RGBYP";
		public static const NONE:int = -1;

		private var _size:int;
		private var _g:Array;
		private var _dice:Dice;
		private var _listeners:Vector.<IMatchListener> = new Vector.<IMatchListener>();

		public function Grid(size:int, dice:Dice)
		{
			_size = size;
			_dice = dice;
			_g = [];
			for (var y:int = 0; y < size; y++)
			{
				_g[y] = [];
				for (var x:int = 0; x < size; x++) _g[y][x] = randomGem();
			}
		}

		public function listen(l:IMatchListener):void { _listeners.push(l); }

		private function randomGem():int { return _dice.next() % GEMS.length; }

		public function at(x:int, y:int):int { return _g[y][x]; }

		public function swap(x1:int, y1:int, x2:int, y2:int):void
		{
			var t:int = _g[y1][x1];
			_g[y1][x1] = _g[y2][x2];
			_g[y2][x2] = t;
		}

		/** Marks every cell in a run of three or more. */
		private function findRuns(cascade:int):Array
		{
			var marked:Array = [];
			var s:int = _size;
			for (var pass:int = 0; pass < 2; pass++)
			{
				for (var a:int = 0; a < s; a++)
				{
					var run:int = 1;
					for (var b:int = 1; b <= s; b++)
					{
						var cur:int = b < s ? (pass == 0 ? _g[a][b] : _g[b][a]) : NONE;
						var prev:int = pass == 0 ? _g[a][b - 1] : _g[b - 1][a];
						if (cur == prev && cur != NONE) { run++; continue; }
						if (run >= 3 && prev != NONE)
						{
							for (var k:int = b - run; k < b; k++)
							{
								var key:int = pass == 0 ? a * s + k : k * s + a;
								if (marked.indexOf(key) < 0) marked.push(key);
							}
							for each (var l:IMatchListener in _listeners) l.onMatch(prev, run, cascade);
						}
						run = 1;
					}
				}
			}
			return marked;
		}

		private function collapse(marked:Array):void
		{
			for each (var key:int in marked) _g[int(key / _size)][key % _size] = NONE;
			for (var x:int = 0; x < _size; x++)
			{
				var write:int = _size - 1;
				for (var y:int = _size - 1; y >= 0; y--)
				{
					if (_g[y][x] != NONE) _g[write--][x] = _g[y][x];
				}
				while (write >= 0) _g[write--][x] = randomGem();
			}
		}

		/** Resolves until stable, returns the number of cascades. */
		public function resolve():int
		{
			var cascade:int = 0;
			do
			{
				var marked:Array = findRuns(cascade + 1);
				if (marked.length == 0) break;
				cascade++;
				collapse(marked);
			}
			while (cascade < 50);
			return cascade;
		}

		public function toString():String
		{
			var rows:Array = [];
			for (var y:int = 0; y < _size; y++)
			{
				var r:String = "";
				for (var x:int = 0; x < _size; x++) r += GEMS.charAt(_g[y][x]);
				rows.push(r);
			}
			return rows.join("/");
		}
	}
}
