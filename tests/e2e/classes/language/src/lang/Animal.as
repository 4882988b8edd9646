package lang
{
	public class Animal
	{
		protected var sound:String = "...";
		private var legs:int;

		public function Animal(legs:int = 4)
		{
			this.legs = legs;
		}

		public function speak():String
		{
			return sound + " on " + legs + " legs";
		}

		public function get kind():String
		{
			return "animal";
		}
	}
}
