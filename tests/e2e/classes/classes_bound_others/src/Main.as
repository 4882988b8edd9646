package
{
	import mvc.Controller;

	public class Main
	{
		private var ctrl:Controller = new Controller("main");
		private var listeners:Array = [];

		public function Main()
		{
			var local:Controller = new Controller("local");
			listen(local.onClick);
			listen(ctrl.onClick);
			listen(this.ctrl.onClick);
			var f:Function = local.onClick;
			var g:Function = ctrl.onClick;
			fire("tap");
			f("direct");
			g("direct");
			trace(local.hits, ctrl.hits);
			var data:Object = {handler: local.onClick};
			data.handler("obj");
			var fns:Array = [local.onClick];
			fns[0]("arr");
			trace(local.hits);
		}
		private function listen(fn:Function):void { listeners.push(fn); }
		private function fire(t:String):void { for (var i:int = 0; i < listeners.length; i++) listeners[i](t); }
	}
}
