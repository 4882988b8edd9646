package {
    import game.Unit;

    public class Main {
        private var player:Unit;
        private var misses:uint = 0;

        public function Main() {
            player = new Unit("hero");
            player.hp -= 1.5;
            player.flags = 2 | 8;
            var armed:Boolean = player.flags & 8;
            player.visible = player.label.length;
            var tag:String = player.hp * 10;
            misses--;
            trace(player.hp + " " + armed + " " + player.visible + " " + tag.length + " " + misses);
            trace(player.has(2) == true);
        }
    }
}
