package sup {
	public class Shadowed {
		private var _level:int = 5;
		private var _size:int = 2;
		private function get level():int { return _level; }
		private function set level(v:int):void { _level = v; }
		private function get size():int { return _size * 10; }
		private function get mode():String { return "private mode"; }
		// Through a reference of this class, too.
		public function compare(other:Shadowed):String {
			var copy:Shadowed = new Shadowed();
			copy.level = other.level * 2;
			return copy.level + "/" + other.size + "/" + other.mode + "/" + copy._level;
		}
		public function report():String {
			level = level + 1;
			this.level += 2;
			return "level=" + level + " size=" + size + " mode=" + this.mode;
		}
	}
}
