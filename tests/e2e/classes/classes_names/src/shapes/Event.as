package shapes
{
	public class Event
	{
		public static const CHANGE:String = "change";
		public var type:String;
		public function Event(type:String) { this.type = type; }
	}
}
