package tools
{
	import plugins.Plugin;

	public class Tool
	{
		public static function run()
		{
			Plugin.run();
			trace("tool module runs");
		}
	}
}
