package parts
{
	/** Part 13 */
	public class P13 extends P12
	{
		public static const K13:int = 14;
		public var v13:int;

		public function P13()
		{
			super();
			v13 = 13 * 2;
		}

		public function value13():String
		{
			return "P13 " + v13 + " " + K13 + " " + P13["K13"];
		}
	}
}
