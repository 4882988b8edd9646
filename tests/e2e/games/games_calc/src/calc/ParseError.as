package calc
{
	public class ParseError extends Error
	{
		public var pos:int;
		public function ParseError(msg:String, pos:int)
		{
			super(msg + " at " + pos);
			this.pos = pos;
		}
	}
}
