package oskel.utils {
	public class Clock {
		public static var start:Number = new Date().getTime();
	}
}
