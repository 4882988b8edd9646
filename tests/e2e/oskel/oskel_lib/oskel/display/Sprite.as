package oskel.display {
	public class Sprite extends DisplayObjectContainer {
		public var buttonMode:Boolean = false;
		public function Sprite() {
			super();
		}
	}
}
