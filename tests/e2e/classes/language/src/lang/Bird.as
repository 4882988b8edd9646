package lang
{
	public class Bird extends Animal implements IFlyer
	{
		private var legs:String = "two";

		public function Bird()
		{
			super(2);
			sound = "tweet";
		}

		override public function speak():String
		{
			return "bird says " + super.speak() + " (" + legs + ")";
		}

		override public function get kind():String
		{
			return "bird/" + super.kind;
		}

		public function fly(height:Number):String
		{
			return "flying at " + height;
		}
	}
}
