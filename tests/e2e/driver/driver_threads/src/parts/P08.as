package parts
{
	/** Part 8 */
	public class P08
	{
		public static const K8:int = 9;
		public var v8:int;

		public function P08()
		{
			v8 = 8 * 2;
		}

		public function value8():String
		{
			return "P08 " + v8 + " " + K8 + " " + P08["K8"];
		}
	}
}
