package {
	public class Thing implements IShape {
		public var n:int = 3;
	}
}
