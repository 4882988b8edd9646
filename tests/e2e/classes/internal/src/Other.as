package
{
	public class Other
	{
		public static function value()
		{
			return "other in the unnamed package";
		}
	}
}
