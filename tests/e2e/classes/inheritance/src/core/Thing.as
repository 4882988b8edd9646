package core
{
	public class Thing
	{
		public function Thing()
		{
			trace("Thing constructed");
		}

		public function describe():String
		{
			return "thing";
		}
	}
}
