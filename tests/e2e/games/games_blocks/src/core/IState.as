package core
{
	public interface IState
	{
		function get id():String;
		function enter(prev:IState):void;
		function update(ticks:int):String;
	}
}
