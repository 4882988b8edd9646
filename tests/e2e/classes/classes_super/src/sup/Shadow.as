package sup {
	public class Shadow extends Shadowed {
		public var level:String = "sub";
		public function size():int { return -1; }
		public function get mode():String { return "sub mode"; }
	}
}
