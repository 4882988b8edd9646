package {
	import sup.Base;
	import sup.Middle;
	import sup.Leaf;
	import sup.Holder;
	import sup.Root;
	import sup.Shadowed;
	import sup.Shadow;
	import sup.IPart;

	public class Main {
		public function Main() {
			// super.m() where the calling class inherits m: the super class's
			// m, not the override of a subclass of the calling class.
			var leaf:Leaf = new Leaf();
			trace(leaf.viaSuper(), leaf.viaSuperNested(), leaf.viaSuperValue()(), leaf.who());
			trace(leaf.viaSuperApply(), leaf.viaSuperAccessor(), leaf.viaSuperStatic());
			var middle:Middle = new Middle();
			trace(middle.viaSuper(), middle.viaSuperAccessor());
			// A host super class: its prototype's method on the instance.
			var h:Holder = new Holder();
			h.pushAll(1, 2);
			trace(h.joined(), h.length);
			// Without an extends clause super is Object.
			var r:Root = new Root();
			trace(r.text(), r.has("own"), r.has("nothing"), r.value() === r, "" + IPart);
			// Private accessors keep working beside a subclass member of the
			// same name: a field, a method, an accessor of its own.
			var s:Shadow = new Shadow();
			trace(s.report(), s.level, s.size(), s.mode);
			s.level = "field";
			trace(s.report(), s.level);
			trace(plainCompare(new Shadowed(), s));
			var plain:Shadowed = new Shadowed();
			trace(plain.report());
		}
		private function plainCompare(a:Shadowed, b:Shadowed):String { return a.compare(b); }
	}
}
