package {
	/**[COMPILER OPTIONS:ForcedCompile]*/
	public class Quor {
		public static var started:int = 0;

		// The game starts once the page has loaded every script.
		public static function Main(start:Function):void {
			started++;
			setTimeout(start, 0);
		}
	}
}
