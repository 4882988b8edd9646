package sup {
	public class Leaf extends Middle {
		override public function who():String { return "Leaf.who"; }
		override public function name(a:String, b:String):String { return "Leaf.name"; }
		override public function get tag():String { return "Leaf.tag"; }
	}
}
