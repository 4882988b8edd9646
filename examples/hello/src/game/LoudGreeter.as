package game
{
	public class LoudGreeter extends Greeter
	{
		public function LoudGreeter(name:String)
		{
			super(name);
		}

		override public function greet():String
		{
			return super.greet().toUpperCase();
		}
	}
}
