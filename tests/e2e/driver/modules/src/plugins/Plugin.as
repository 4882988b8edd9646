package plugins
{
	import shared.Log;

	public class Plugin
	{
		public static function run()
		{
			trace(Log.line("plugin module runs"));
		}
	}
}
