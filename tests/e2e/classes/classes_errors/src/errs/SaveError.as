package errs
{
	public class SaveError extends GameError
	{
		public function SaveError(file:String)
		{
			super("cannot save " + file, 42);
		}

		override public function describe():String
		{
			return "save/" + super.describe();
		}
	}
}
