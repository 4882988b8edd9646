package save
{
	public class SaveError extends Error
	{
		public var version:int;

		public function SaveError(message:String, version:int)
		{
			super(message);
			name = "SaveError";
			this.version = version;
		}
	}
}
