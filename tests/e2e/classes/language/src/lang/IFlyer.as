package lang
{
	public interface IFlyer
	{
		function fly(height:Number):String;
	}
}
