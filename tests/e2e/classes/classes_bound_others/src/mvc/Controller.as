package mvc
{
	public class Controller
	{
		public var id:String;
		public var hits:int = 0;
		public function Controller(id:String) { this.id = id; }
		public function onClick(type:String):void { hits++; trace(id + " got " + type); }
		public function get label():String { return "ctl-" + id; }
	}
}
