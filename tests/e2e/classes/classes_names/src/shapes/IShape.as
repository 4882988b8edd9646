package shapes
{
	public interface IShape
	{
		function area():Number;
	}
}
