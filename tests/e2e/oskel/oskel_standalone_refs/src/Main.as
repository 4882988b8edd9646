package {
	public class Main {
		private static var instance:Main;
		public var tag:String = "main";
		private var other:Main;
		public function Main(child:Boolean = false) {
			if (child) { tag = "child"; return; }
			instance = this;
			other = new Main(true);
			var call:Function = instance.report;
			call("static");
			var f2:Function = other.report;
			f2("other");
			var f3:Function = this.report;
			f3("this");
			var f4:Function = report;
			f4("bare");
			var o:Object = {cb: other.report};
			o.cb("obj");
			run(other.report);
			[1].forEach(function(n:int, i:int, a:Array):void {
				var g1:Function = other.report;
				g1("nested other");
				var g2:Function = instance.report;
				g2("nested static");
				var g3:Function = report;
				g3("nested bare");
			});
		}
		private function run(f:Function):void { f("arg"); }
		public function report(s:String):void { trace(s + " " + tag); }
	}
}
