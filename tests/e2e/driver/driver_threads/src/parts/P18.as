package parts
{
	/** Part 18 */
	public class P18 extends P17
	{
		public static const K18:int = 19;
		public var v18:int;

		public function P18()
		{
			super();
			v18 = 18 * 2;
		}

		public function value18():String
		{
			return "P18 " + v18 + " " + K18 + " " + P18["K18"];
		}
	}
}
