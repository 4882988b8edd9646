package tween
{
	public class Tweener
	{
		private var _list:Vector.<Tween> = new Vector.<Tween>();
		public var finished:Array = [];

		public function to(target:Object, props:Object, dur:int, ease:String = "linear", ...callbacks):Tweener
		{
			var names:Array = [];
			for (var p:String in props) names.push(p);
			names.sort();
			for each (var name:String in names)
			{
				var t:Tween = new Tween(target, name, props[name], dur, ease);
				t.onDone = handleDone;
				for each (var cb:Function in callbacks) t.onUpdate = cb;
				_list.push(t);
			}
			return this;
		}

		private function handleDone(t:Tween):void
		{
			finished.push(t.prop);
		}

		public function update(dt:int = 1):int
		{
			var running:int = 0;
			for (var i:int = _list.length - 1; i >= 0; i--)
			{
				var t:Tween = _list[i];
				t.step(dt);
				if (t.done) _list.splice(i, 1);
				else running++;
			}
			return running;
		}

		public function get count():uint { return _list.length; }
	}
}
