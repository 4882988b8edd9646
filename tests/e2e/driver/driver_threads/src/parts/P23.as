package parts
{
	/** Part 23 */
	public class P23 extends P22
	{
		public static const K23:int = 24;
		public var v23:int;

		public function P23()
		{
			super();
			v23 = 23 * 2;
		}

		public function value23():String
		{
			return "P23 " + v23 + " " + K23 + " " + P23["K23"];
		}
	}
}
