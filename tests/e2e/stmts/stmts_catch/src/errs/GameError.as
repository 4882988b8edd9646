package errs
{
	public class GameError extends Error
	{
		public var code:int;

		public function GameError(message:String, code:int)
		{
			super(message);
			this.code = code;
		}
	}
}
