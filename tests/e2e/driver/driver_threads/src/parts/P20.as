package parts
{
	/** Part 20 */
	public class P20
	{
		public static const K20:int = 21;
		public var v20:int;

		public function P20()
		{
			v20 = 20 * 2;
		}

		public function value20():String
		{
			return "P20 " + v20 + " " + K20 + " " + P20["K20"];
		}
	}
}
