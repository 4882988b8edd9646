package parts
{
	/** Part 0 */
	public class P00
	{
		public static const K0:int = 1;
		public var v0:int;

		public function P00()
		{
			v0 = 0 * 2;
		}

		public function value0():String
		{
			return "P00 " + v0 + " " + K0 + " " + P00["K0"];
		}
	}
}
