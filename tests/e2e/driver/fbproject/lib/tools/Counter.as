package tools
{
	public class Counter
	{
		private var _total:int = 0;

		public function add(n:int):void
		{
			_total += n;
		}

		public function get total():int
		{
			return _total;
		}
	}
}
