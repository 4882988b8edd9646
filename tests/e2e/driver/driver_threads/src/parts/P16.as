package parts
{
	/** Part 16 */
	public class P16
	{
		public static const K16:int = 17;
		public var v16:int;

		public function P16()
		{
			v16 = 16 * 2;
		}

		public function value16():String
		{
			return "P16 " + v16 + " " + K16 + " " + P16["K16"];
		}
	}
}
