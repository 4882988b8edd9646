package sup {
	// Declares neither who nor tag: both are inherited from Base.
	public class Middle extends Base {
		public function viaSuper():String { return super.who(); }
		public function viaSuperNested():String {
			var f:Function = function():String { return super.who(); };
			function named():String { return super.who(); }
			return named() + "/" + f.call(this);
		}
		public function viaSuperValue():Function { return super.who; }
		public function viaSuperApply():String { return super.name.apply(this, ["x", "y"]) + super.name.call(this, "p", "q"); }
		public function viaSuperAccessor():String { return super.tag; }
		public function viaSuperStatic():String { return super.make(); }
	}
}
