package parts
{
	/** Part 22 */
	public class P22 extends P21
	{
		public static const K22:int = 23;
		public var v22:int;

		public function P22()
		{
			super();
			v22 = 22 * 2;
		}

		public function value22():String
		{
			return "P22 " + v22 + " " + K22 + " " + P22["K22"];
		}
	}
}
