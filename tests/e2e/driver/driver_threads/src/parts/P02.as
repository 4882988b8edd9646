package parts
{
	/** Part 2 */
	public class P02 extends P01
	{
		public static const K2:int = 3;
		public var v2:int;

		public function P02()
		{
			super();
			v2 = 2 * 2;
		}

		public function value2():String
		{
			return "P02 " + v2 + " " + K2 + " " + P02["K2"];
		}
	}
}
