package
{
	import conf.LIMIT;
	import util.half;

	public class Main
	{
		public function Main()
		{
			trace("half " + half(7) + " " + half(-3));
			var f:Function = half;
			trace("as value " + f(9));
			trace("limit " + LIMIT);
		}
	}
}
