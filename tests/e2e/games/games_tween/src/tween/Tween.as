package tween
{
	public class Tween
	{
		private static var _active:int = 0;
		public var target:Object;
		public var prop:String;
		private var _from:Number;
		private var _to:Number;
		private var _dur:int;
		private var _t:int = 0;
		private var _ease:Function;
		public var onDone:Function;
		public var onUpdate:Function;
		private var _done:Boolean = false;

		public function Tween(target:Object, prop:String, to:Number, dur:int, ease:String = "linear")
		{
			this.target = target;
			this.prop = prop;
			_from = target[prop];
			_to = to;
			_dur = dur;
			_ease = Ease.get(ease);
			_active++;
		}

		public static function get active():int { return _active; }

		public function get done():Boolean { return _done; }

		public function get progress():Number { return _dur ? _t / _dur : 1; }

		public function step(dt:int = 1):Boolean
		{
			if (_done) return false;
			_t = Math.min(_t + dt, _dur);
			var k:Number = _ease(progress);
			target[prop] = _from + (_to - _from) * k;
			if (onUpdate != null) onUpdate(this, k);
			if (_t >= _dur)
			{
				_done = true;
				_active--;
				if (onDone != null) onDone.call(null, this);
			}
			return true;
		}
	}
}
