package
{
	public class BadInput extends ArgumentError
	{
		public function BadInput(what:String)
		{
			super("bad " + what, 2001);
		}
	}
}
