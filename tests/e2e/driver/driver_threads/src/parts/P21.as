package parts
{
	/** Part 21 */
	public class P21 extends P20
	{
		public static const K21:int = 22;
		public var v21:int;

		public function P21()
		{
			super();
			v21 = 21 * 2;
		}

		public function value21():String
		{
			return "P21 " + v21 + " " + K21 + " " + P21["K21"];
		}
	}
}
