package
{
	// A tiny event source: listeners are kept and removed by identity.
	public class Button
	{
		private var listeners:Array = [];

		public function addEventListener(type:String, fn:Function):void
		{
			listeners.push(fn);
		}

		public function removeEventListener(type:String, fn:Function):void
		{
			var i:int = listeners.indexOf(fn);
			if (i >= 0) listeners.splice(i, 1);
		}

		public function click():void
		{
			var copy:Array = listeners.concat();
			for (var i:int = 0; i < copy.length; i++) copy[i]("click");
		}

		public function get count():int
		{
			return listeners.length;
		}
	}
}
