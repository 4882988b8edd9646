package core
{
	public interface IUpdatable
	{
		function update(dt:Number):void;
	}
}
