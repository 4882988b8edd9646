package
{
	import model.Box;

	public class Main extends Box
	{
		public function Main()
		{
			trace(this.size);
			this.size = 5;
			trace(this.size);
			trace(this.label);
		}

		override public function get label()
		{
			return "main box";
		}
	}
}
