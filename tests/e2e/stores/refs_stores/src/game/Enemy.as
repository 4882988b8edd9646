package game {
    public class Enemy extends Unit {
        public static const POISONED:uint = 4;
        public static var lead:Enemy;
        public var count:int = 0;
        public var target:Enemy;

        public function Enemy(label:String) {
            super(label);
        }

        public function split(n:int):void {
            this.target.count = n / 2;
            target.hp -= 0.5;
        }

        public function setVisible(v:Boolean):void {
            visible = v;
        }
    }
}
