package shapes
{
	import core.Thing;

	public class Square extends Thing
	{
		public function Square()
		{
			trace("Square constructed");
		}

		override public function describe():String
		{
			return "square";
		}
	}
}
