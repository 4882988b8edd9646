package calc
{
	public class EvalError extends ParseError
	{
		public function EvalError(msg:String)
		{
			super("eval: " + msg, -1);
		}
	}
}
