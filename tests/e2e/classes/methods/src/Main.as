package
{
	import util.MathUtil;

	public class Main
	{
		public function Main()
		{
			trace(this.greet("world"));
			trace(MathUtil.twice(21));
			trace(MathUtil.sum(MathUtil.twice(2), 1));
			trace(Main.shout("hey"));
		}

		public function greet(who)
		{
			return "hello " + who;
		}

		public static function shout(s)
		{
			return s.toUpperCase() + "!";
		}
	}
}
