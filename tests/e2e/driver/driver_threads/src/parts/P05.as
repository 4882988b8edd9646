package parts
{
	/** Part 5 */
	public class P05 extends P04
	{
		public static const K5:int = 6;
		public var v5:int;

		public function P05()
		{
			super();
			v5 = 5 * 2;
		}

		public function value5():String
		{
			return "P05 " + v5 + " " + K5 + " " + P05["K5"];
		}
	}
}

/*[DISBALEOUTCONST-BEGIN]*/
