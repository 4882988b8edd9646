package game
{
	public class Score implements IC
	{
		private static var _best:int = 0;
		private static var _instances:int = 0;
		private var _points:int = 0;

		public static function get best():int { return _best; }
		public static function set best(v:int):void { if (v > _best) _best = v; }
		public static function get instances():int { return _instances; }

		public function Score() { _instances++; }

		public function get points():int { return _points; }
		public function set points(v:int):void { _points = v; best = v; }

		public function a():String { return "a"; }
		public function b():String { return "b"; }
		public function c():String { return "c"; }

		public static function runLater():Array
		{
			var out:Array = [];
			var fn:Function = function(n:int):void { out.push(n + _best + instances); };
			fn(1);
			[10, 20].forEach(function(x:int, i:int, arr:Array):void { out.push(x + best); });
			return out;
		}
	}
}
