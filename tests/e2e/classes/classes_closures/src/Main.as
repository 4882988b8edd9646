package
{
	public class Main extends Widget
	{
		private var label:String = "main";
		private var total:int = 0;
		private var fast:Boolean = true;

		public function Main()
		{
			title = "panel";
			var f:Function = onTick;
			f();
			var g:Function;
			g = this.onTick;
			g();
			trace(f == g, f == onTick, onTick != g, f == onDone);

			[1, 2, 3].forEach(add);
			trace("total " + total);

			var b:Button = new Button();
			b.addEventListener("click", onClick);
			b.click();
			b.removeEventListener("click", onClick);
			trace("listeners " + b.count);

			var later:Function = pick();
			later();
			var o:Object = {complete: onDone};
			o.complete();
			var choice:Function = fast ? onTick : onDone;
			choice();

			var ready:Function = readyHandler();
			ready();
			var own:Function = onReady;
			own();

			var nested:Function = function():void {
				var k:Function = onTick;
				k();
				[10].forEach(add);
			};
			nested();
			trace("total " + total);

			var list:Array = [3, 1, 2];
			list.sort(byValue);
			trace(list.join(","));
			trace(typeof onTick, typeof (onTick));

			var states:Array = [onTick, onDone];
			states[1]();
			trace(states[0] == f);
		}

		override protected function onReady():void
		{
			trace("ready override " + title);
		}

		private function onTick():void { trace("tick " + label); }
		private function onDone():void { trace("done " + label); }
		private function onClick(type:String):void { trace(type + " on " + label); }
		private function add(x:int, i:int, a:Array):void { total += x; }
		private function pick():Function { return onDone; }
		private function byValue(a:int, b:int):int { return label == "main" ? a - b : b - a; }
	}
}
