package
{
	public class Cell
	{
		public var count:int;
		public var mask:uint;
	}
}
