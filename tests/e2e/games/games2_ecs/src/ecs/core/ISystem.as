package ecs.core
{
	public interface ISystem
	{
		function update(world:World, dt:Number):void;
		function get priority():int;
	}
}
