package parts
{
	/** Part 19 */
	public class P19 extends P18
	{
		public static const K19:int = 20;
		public var v19:int;

		public function P19()
		{
			super();
			v19 = 19 * 2;
		}

		public function value19():String
		{
			return "P19 " + v19 + " " + K19 + " " + P19["K19"];
		}
	}
}
