package t {
	public class Named {
		public function toString():String { return "Named!"; }
	}
}
