package engine
{
	public class EventBus
	{
		private static var _instance:EventBus;
		private var map:Object = {};

		public static function get instance():EventBus { return _instance || (_instance = new EventBus()); }

		public function on(type:String, fn:Function):void
		{
			if (!map[type]) map[type] = [];
			if (map[type].indexOf(fn) < 0) map[type].push(fn);
		}

		public function off(type:String, fn:Function):void
		{
			var list:Array = map[type];
			if (!list) return;
			var i:int = list.indexOf(fn);
			if (i >= 0) list.splice(i, 1);
		}

		public function emit(type:String, ...args):int
		{
			var list:Array = map[type];
			if (!list) return 0;
			var copy:Array = list.concat();
			for each (var fn:Function in copy) { fn.apply(null, args); }
			return list.length;
		}
	}
}
