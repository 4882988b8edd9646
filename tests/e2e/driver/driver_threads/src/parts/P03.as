package parts
{
	/** Part 3 */
	public class P03 extends P02
	{
		public static const K3:int = 4;
		public var v3:int;

		public function P03()
		{
			super();
			v3 = 3 * 2;
		}

		public function value3():String
		{
			return "P03 " + v3 + " " + K3 + " " + P03["K3"];
		}
	}
}

/** a comment left pending at the end of the file */
