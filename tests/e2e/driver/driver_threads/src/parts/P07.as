package parts
{
	QUORSYSTEM_USE_STATIC
	/** Part 7 */
	public class P07 extends P06
	{
		public static const K7:int = 8;
		public var v7:int;

		public function P07()
		{
			super();
			v7 = 7 * 2;
		}

		public function value7():String
		{
			return "P07 " + v7 + " " + K7 + " " + P07["K7"];
		}
	}
}
