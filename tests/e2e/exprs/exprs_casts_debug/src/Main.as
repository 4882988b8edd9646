/**[COMPILER OPTIONS:debug]*/
package {
	// A debug build: a failed cast stops in a debugger when one is attached
	// and gives null, as other builds do.
	public class Main {
		public function Main() {
			var thing:Object = new Thing();
			var other:Object = new Other();
			var local:Object = new Local();
			var n:Object = 2.5;
			var s:Object = "a";
			trace(other as Thing, (thing as Thing) != null, other as IShape, (thing as IShape) != null);
			trace(other as Local, (local as Local) != null, thing as Local);
			trace(n as int, n as Number, n as String, s as String, s as Number, s as Boolean);
			trace((thing as Object) != null, (thing as Thing).n);
		}
	}
}

class Local {}
