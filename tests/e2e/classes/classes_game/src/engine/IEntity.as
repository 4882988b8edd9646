package engine
{
	public interface IEntity
	{
		function tick(dt:Number):Boolean;
		function get id():int;
	}
}
