package match
{
	public class ScoreKeeper implements IMatchListener
	{
		private static const LENGTH_BONUS:Array = [0, 0, 0, 30, 60, 120, 200];
		private var _total:int = 0;
		private var _perGem:Array = [0, 0, 0, 0, 0];
		public var events:int = 0;

		public function onMatch(gem:int, length:int, cascade:int):void
		{
			var pts:int = LENGTH_BONUS[Math.min(length, LENGTH_BONUS.length - 1)] * cascade;
			_total += pts;
			_perGem[gem] += pts;
			events++;
		}

		public function get total():int { return _total; }

		public function perGem():String
		{
			var parts:Array = [];
			for (var i:int = 0; i < _perGem.length; i++) parts.push(Grid.GEMS.charAt(i) + _perGem[i]);
			return parts.join(",");
		}
	}
}
