package parts
{
	/** Part 10 */
	public class P10 extends P09
	{
		public static const K10:int = 11;
		public var v10:int;

		public function P10()
		{
			super();
			v10 = 10 * 2;
		}

		public function value10():String
		{
			return "P10 " + v10 + " " + K10 + " " + P10["K10"];
		}
	}
}
