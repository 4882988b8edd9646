package shared {
	public class Log {
		public static var lines:Array = [];
		public static function add(text:String):String {
			lines.push(text);
			return "[log] " + text;
		}
	}
}
