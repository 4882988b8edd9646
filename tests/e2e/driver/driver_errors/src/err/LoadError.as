package err
{
	public class LoadError extends GameError
	{
		public function LoadError(file:String)
		{
			super("cannot load " + file, 404);
		}
	}
}
