package
{
	public class Main
	{
		public function Main()
		{
			trace(Helper.name2());
			trace(Other.value());
		}
	}
}

class Helper
{
	public static function name2()
	{
		return "helper";
	}
}
