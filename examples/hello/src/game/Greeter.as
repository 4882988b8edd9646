package game
{
	public class Greeter
	{
		private var name:String;
		private static var count:int = 0;

		public function Greeter(name:String)
		{
			this.name = name;
			count++;
		}

		public function greet():String
		{
			return "Hello from " + name + "!";
		}

		public static function get created():int
		{
			return count;
		}
	}
}
