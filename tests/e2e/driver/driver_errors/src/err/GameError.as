package err
{
	public class GameError extends Error
	{
		public var code:int;

		public function GameError(message:String, code:int = 0)
		{
			super(message);
			this.code = code;
		}
	}
}
