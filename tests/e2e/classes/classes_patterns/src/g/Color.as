package g
{
	public class Color
	{
		public static const RED:Color = new Color("red", 0xff0000);
		public static const BLUE:Color = new Color("blue", 0x0000ff);
		public static const ALL:Array = [RED, BLUE];
		public var label:String;
		public var rgb:uint;
		public function Color(label:String, rgb:uint) { this.label = label; this.rgb = rgb; }
		public static function byName(n:String):Color
		{
			for each (var c:Color in ALL) { if (c.label == n) return c; }
			return null;
		}
	}
}
