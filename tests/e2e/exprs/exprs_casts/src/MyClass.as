package {
	public class MyClass {
		public var n:int = 3;
	}
}
