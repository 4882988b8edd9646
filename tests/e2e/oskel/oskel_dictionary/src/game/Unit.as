package game {
	import flash.utils.Dictionary;

	public class Unit {
		public static var registry:Dictionary = new Dictionary();
		public var seen:Dictionary = new Dictionary();
		protected var marks:Dictionary = new Dictionary();
		public var name:String;
		public var hp:int;
		public var team:String;
		public function Unit(name:String, hp:int, team:String = "red") {
			this.name = name; this.hp = hp; this.team = team;
			registry[this] = hp;
		}
	}
}
