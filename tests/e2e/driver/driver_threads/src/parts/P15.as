package parts
{
	/** Part 15 */
	public class P15 extends P14
	{
		public static const K15:int = 16;
		public var v15:int;

		public function P15()
		{
			super();
			v15 = 15 * 2;
		}

		public function value15():String
		{
			return "P15 " + v15 + " " + K15 + " " + P15["K15"];
		}
	}
}
