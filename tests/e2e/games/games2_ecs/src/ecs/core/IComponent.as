package ecs.core
{
	public interface IComponent
	{
		function get kind():String;
		function clone():IComponent;
	}
}
