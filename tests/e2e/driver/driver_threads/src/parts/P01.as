package parts
{
	/** Part 1 */
	public class P01 extends P00
	{
		public static const K1:int = 2;
		public var v1:int;

		public function P01()
		{
			super();
			v1 = 1 * 2;
		}

		public function value1():String
		{
			return "P01 " + v1 + " " + K1 + " " + P01["K1"];
		}
	}
}
