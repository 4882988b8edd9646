package game.ui {
    import game.IThing;
    public class Panel {
        private var items:Array = [];
        public function add(t:IThing):void { items.push(t); }
        public function get count():int { return items.length; }
    }
}
