package match
{
	public interface IMatchListener
	{
		function onMatch(gem:int, length:int, cascade:int):void;
		function get total():int;
	}
}
