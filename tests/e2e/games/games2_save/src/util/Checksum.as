package util
{
	public class Checksum
	{
		// FNV-1a, 32 bits
		public static function of(s:String):uint
		{
			var h:uint = 2166136261;
			for (var i:int = 0; i < s.length; i++)
			{
				h ^= s.charCodeAt(i);
				h = uint(h * 403 + (h << 24));
			}
			return h;
		}
	}
}
