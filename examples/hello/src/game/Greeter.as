package game
{
	public class Greeter
	{
		private var name:String;

		public function Greeter(name:String)
		{
			this.name = name;
		}

		public function greet():String
		{
			return "Hello from " + this.name + "!";
		}
	}
}
