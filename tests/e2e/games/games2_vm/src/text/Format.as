package text
{
	public class Format
	{
		public static function padLeft(s:*, width:int, fill:String = " "):String
		{
			var t:String = String(s);
			while (t.length < width) t = fill + t;
			return t;
		}

		public static function padRight(s:*, width:int, fill:String = " "):String
		{
			var t:String = String(s);
			while (t.length < width) t += fill;
			return t;
		}

		public static function thousands(n:Number, digits:uint = 0):String
		{
			var neg:Boolean = n < 0;
			var fixed:String = Math.abs(n).toFixed(digits);
			var dot:int = fixed.indexOf(".");
			var whole:String = dot < 0 ? fixed : fixed.substring(0, dot);
			var frac:String = dot < 0 ? "" : fixed.substring(dot);
			var out:String = "";
			while (whole.length > 3)
			{
				out = "," + whole.substr(-3) + out;
				whole = whole.substr(0, whole.length - 3);
			}
			return (neg ? "-" : "") + whole + out + frac;
		}

		public static function wrap(textIn:String, width:int):Array
		{
			var words:Array = textIn.split(" ");
			var lines:Array = [];
			var cur:String = "";
			for each (var w:String in words)
			{
				while (w.length > width)
				{
					if (cur.length) { lines.push(cur); cur = ""; }
					lines.push(w.substr(0, width - 1) + "-");
					w = w.substr(width - 1);
				}
				if (cur.length == 0) cur = w;
				else if (cur.length + 1 + w.length <= width) cur += " " + w;
				else { lines.push(cur); cur = w; }
			}
			if (cur.length) lines.push(cur);
			return lines;
		}

		public static function box(lines:Array, width:int):String
		{
			var edge:String = "+" + padRight("", width, "-") + "+";
			var rows:Array = [edge];
			for (var i:int = 0; i < lines.length; i++)
				rows.push("|" + padRight(lines[i], width) + "|");
			rows.push(edge);
			return rows.join("\n");
		}

		public static function rot13(s:String):String
		{
			var out:String = "";
			for (var i:int = 0; i < s.length; i++)
			{
				var c:int = s.charCodeAt(i);
				if (c >= 65 && c <= 90) c = (c - 65 + 13) % 26 + 65;
				else if (c >= 97 && c <= 122) c = (c - 97 + 13) % 26 + 97;
				out += String.fromCharCode(c);
			}
			return out;
		}
	}
}
