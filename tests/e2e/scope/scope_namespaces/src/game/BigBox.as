package game
{
	public class BigBox extends Box
	{
		override internal_ns function get x():int
		{
			return super.internal_ns::x + 100;
		}

		override debug_ns function describe():String
		{
			return "big " + super.debug_ns::describe();
		}
	}
}
