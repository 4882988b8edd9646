package errs
{
	public class GameError extends Error
	{
		public var code:int;

		public function GameError(msg:String, c:int = 1)
		{
			super(msg, c * 100);
			code = c;
		}

		public function describe():String
		{
			return name + "#" + code + "/" + errorID + ": " + message;
		}
	}
}
