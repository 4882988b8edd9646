package core
{
	public interface IRenderable extends IUpdatable
	{
		function render():String;
	}
}
