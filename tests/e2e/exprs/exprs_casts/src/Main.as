package {
	public class Main {
		public function Main() {
			var obj:Object = new MyClass();
			var other:Object = {n: 1};
			var s:Object = "a";
			// Value-type casts give null for a value of another type.
			trace(5 as String, "a" as String, s as String, 5 as int, 2.5 as int, "x" as Number, true as Boolean);
			// The whole operand is cast.
			trace(2 + 3 as String, (1 + 1) as String, s + "b" as String);
			// Class casts are checked.
			trace((obj as MyClass) != null, (other as MyClass) == null, (obj as MyClass).n);
			// So are casts to a class of the file after its main class.
			var local:Object = new Local();
			trace(obj as Local, (local as Local) != null);
		}
	}
}

class Local {}
