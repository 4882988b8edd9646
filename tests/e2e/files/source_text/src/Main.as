package {
	import text.Latin;

	/**
	 * Comments, literals and markers that the front end and the formatter
	 * must leave as the source has them.
	 * // a note in a doc comment
	 * /path/to/a/file and a * /b/ pattern
	 */
	public class Main {
		/** The count. // with a note
		 *  // and another */
		public var count:int = 2;

		public function Main() {
			var a:Number = 8, b:Number = 2;
			var q:RegExp = /"/g;
			//[IF-JS] trace("after a regular expression with a quote");
			var msg:XML = <msg>don't</msg>;
			//[IF-JS] trace("after XML text with a quote");
			var r:RegExp = /'+/;
			/*[IF-FLASH]*/ trace("flash only");
			trace(msg.toString(), "a\"b".replace(q, "-"), r.test("x''"));
			trace(a / /b/.source.length, a/ 2, a * /bb/.source.length, a /*c*/ / b);
			trace(count, new Latin().describe());
		}
	}
}
