//[DISBALEOUTCONST-END]
package parts
{
	/** Part 14 */
	public class P14 extends P13
	{
		public static const K14:int = 15;
		public var v14:int;

		public function P14()
		{
			super();
			v14 = 14 * 2;
		}

		public function value14():String
		{
			return "P14 " + v14 + " " + K14 + " " + P14["K14"];
		}
	}
}
