package parts
{
	/** Part 4 */
	public class P04
	{
		public static const K4:int = 5;
		public var v4:int;

		public function P04()
		{
			v4 = 4 * 2;
		}

		public function value4():String
		{
			return "P04 " + v4 + " " + K4 + " " + P04["K4"];
		}
	}
}
