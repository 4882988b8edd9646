package oskel.events {
	public class TimerEvent extends Event {
		public static const TIMER:String = "timer";
		public function TimerEvent(type:String) { super(type); }
	}
}
