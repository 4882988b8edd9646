package world
{
	public class PathFinder
	{
		private var _map:Vector.<String>;
		public static const DIRS:Array = [[1, 0], [0, 1], [-1, 0], [0, -1]];
		public var expanded:int = 0;

		public function PathFinder(map:Vector.<String>) { _map = map; }

		public function walkable(x:int, y:int):Boolean
		{
			return y >= 0 && y < _map.length && x >= 0 && x < _map[y].length && _map[y].charAt(x) != "#";
		}

		public function find(sx:int, sy:int, tx:int, ty:int):Array
		{
			var open:Vector.<Node> = new <Node>[new Node(sx, sy)];
			var closed:Object = {};
			var best:Object = {};
			while (open.length > 0)
			{
				open.sort(function(a:Node, b:Node):Number { return a.f - b.f || b.g - a.g; });
				var cur:Node = open.shift();
				if (closed[cur.key]) continue;
				closed[cur.key] = true;
				expanded++;
				if (cur.x == tx && cur.y == ty)
				{
					var path:Array = [];
					for (var n:Node = cur; n != null; n = n.parent) path.unshift(n.key);
					return path;
				}
				for each (var d:Array in DIRS)
				{
					var nx:int = cur.x + d[0], ny:int = cur.y + d[1];
					if (!walkable(nx, ny)) continue;
					var nn:Node = new Node(nx, ny);
					nn.g = cur.g + 1;
					nn.h = Math.abs(tx - nx) + Math.abs(ty - ny);
					nn.parent = cur;
					if (best[nn.key] !== undefined && best[nn.key] <= nn.g) continue;
					best[nn.key] = nn.g;
					open.push(nn);
				}
			}
			return null;
		}
	}
}
