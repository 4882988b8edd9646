package parts
{
	/** Part 11 */
	public class P11 extends P10
	{
		public static const K11:int = 12;
		public var v11:int;

		public function P11()
		{
			super();
			v11 = 11 * 2;
		}

		public function value11():String
		{
			return "P11 " + v11 + " " + K11 + " " + P11["K11"];
		}
	}
}
