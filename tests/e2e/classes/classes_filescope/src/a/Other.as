package a
{
	public class Other
	{
		public function value():int { return 7; }
	}
}
