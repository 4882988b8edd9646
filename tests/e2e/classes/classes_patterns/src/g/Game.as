package g
{
	public class Game
	{
		private static var _instance:Game;
		public static var created:int = 0;
		public var level:int = 1;
		public function Game() { created++; }
		public static function get instance():Game
		{
			if (!_instance) _instance = new Game();
			return _instance;
		}
		public function log(...args):String { return "log:" + args.join("/") + ":" + arguments.length; }
	}
}
