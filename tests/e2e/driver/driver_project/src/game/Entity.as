package game {
    public class Entity implements IThing {
        private var _name:String;
        public var hp:int;
        public static const KIND:String = "entity";
        public function Entity(name:String, hp:int) { _name = name; this.hp = hp; }
        public function get name():String { return _name; }
        public function describe():String { return KIND + ":" + _name + ":" + hp; }
    }
}
