package
{
	public class Base
	{
		protected var h:Array = [10, 20, 30, 40, 50, 60, 70, 80];
	}
}
