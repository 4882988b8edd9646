package
{
	public class MyError extends Error
	{
		public var code:int;
		public function MyError(message:String, code:int)
		{
			super(message, code);
			this.code = code;
		}
	}
}
