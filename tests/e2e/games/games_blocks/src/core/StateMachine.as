package core
{
	public class StateMachine
	{
		private var _states:Object = {};
		private var _current:IState;
		private var _log:Vector.<String> = new Vector.<String>();
		public var onChange:Function;

		public function add(s:IState):StateMachine
		{
			_states[s.id] = s;
			return this;
		}

		public function get current():IState { return _current; }
		public function get log():Vector.<String> { return _log; }

		public function go(id:String):void
		{
			var next:IState = _states[id] as IState;
			if (next == null) throw new GameError("no state " + id, GameError.BAD_MOVE);
			var prev:IState = _current;
			_current = next;
			next.enter(prev);
			_log.push((prev ? prev.id : "-") + ">" + id);
			if (onChange != null) onChange(prev, next);
		}

		public function tick(n:int = 1):void
		{
			if (!_current) return;
			var r:String = _current.update(n);
			if (r && r != _current.id) go(r);
		}

		public function stateIds():Array
		{
			var ids:Array = [];
			for (var k:String in _states) ids.push(k);
			ids.sort();
			return ids;
		}
	}
}
