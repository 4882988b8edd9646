package parts
{
	/** Part 9 */
	public class P09 extends P08
	{
		public static const K9:int = 10;
		public var v9:int;
		include "inc/body.as";

		public function P09()
		{
			super();
			v9 = 9 * 2;
		}

		public function value9():String
		{
			return "P09 " + v9 + " " + K9 + " " + P09["K9"];
		}
	}
}
