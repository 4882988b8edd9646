package game {
    public class Unit {
        public var hp:int = 10;
        public var flags:uint = 0;
        public var speed:Number = 0;
        public var label:String;
        public var visible:Boolean;

        public function Unit(label:String) {
            this.label = label;
        }

        public function has(flag:uint):Boolean {
            return flags & flag;
        }
    }
}
