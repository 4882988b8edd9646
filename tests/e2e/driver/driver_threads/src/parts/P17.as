package parts
{
	/** Part 17 */
	public class P17 extends P16
	{
		public static const K17:int = 18;
		public var v17:int;

		public function P17()
		{
			super();
			v17 = 17 * 2;
		}

		public function value17():String
		{
			return "P17 " + v17 + " " + K17 + " " + P17["K17"];
		}
	}
}
