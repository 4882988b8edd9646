package core
{
	public class GameError extends Error
	{
		public static const BAD_MOVE:int = 1;
		public static const GAME_OVER:int = 2;

		public var code:int;

		public function GameError(message:String, code:int = 0)
		{
			super(message);
			this.code = code;
			name = "GameError";
		}

		public function describe():String
		{
			return name + "#" + code + ": " + message;
		}
	}
}
