package parts
{
	/** Part 6 */
	public class P06 extends P05
	{
		public static const K6:int = 7;
		public var v6:int;

		public function P06()
		{
			super();
			v6 = 6 * 2;
		}

		public function value6():String
		{
			return "P06 " + v6 + " " + K6 + " " + P06["K6"];
		}
	}
}
