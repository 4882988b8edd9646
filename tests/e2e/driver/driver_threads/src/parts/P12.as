package parts
{
	/** Part 12 */
	public class P12
	{
		public static const K12:int = 13;
		public var v12:int;

		public function P12()
		{
			v12 = 12 * 2;
		}

		public function value12():String
		{
			return "P12 " + v12 + " " + K12 + " " + P12["K12"];
		}
	}
}
