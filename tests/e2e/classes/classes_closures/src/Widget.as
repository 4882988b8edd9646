package
{
	public class Widget
	{
		protected var title:String = "widget";

		protected function onReady():void
		{
			trace("ready " + title);
		}

		public function readyHandler():Function
		{
			return onReady;
		}
	}
}
