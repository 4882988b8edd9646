package shared
{
	public class Log
	{
		public static function line(text)
		{
			return "[log] " + text;
		}
	}
}
