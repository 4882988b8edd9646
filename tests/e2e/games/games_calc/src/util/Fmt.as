package util
{
	public class Fmt
	{
		public static function num(v:Number, digits:int = 3):String
		{
			if (isNaN(v)) return "NaN";
			var s:String = v.toFixed(digits);
			while (s.indexOf(".") >= 0 && (s.charAt(s.length - 1) == "0" || s.charAt(s.length - 1) == "."))
			{
				var last:String = s.charAt(s.length - 1);
				s = s.substr(0, s.length - 1);
				if (last == ".") break;
			}
			return s;
		}

		public static function pad(s:*, width:int, fill:String = " "):String
		{
			var t:String = String(s);
			while (t.length < width) t = fill + t;
			return t;
		}

		public static function hex(v:uint, width:int = 8):String
		{
			return "0x" + pad(v.toString(16).toUpperCase(), width, "0");
		}
	}
}
