package {
    import game.Enemy;
    import game.Unit;

    public class Main {
        public static var current:Enemy;
        public var boss:Enemy;
        public var lives:uint = 1;
        private var score:String;

        public function Main() {
            var e:Enemy = new Enemy("grunt");
            e.hp -= 2.5;
            trace("hp " + e.hp);
            e.speed = 1.5;
            e.speed *= 3;
            trace("speed " + e.speed);
            e.target = new Enemy("minion");
            e.split(7);
            trace("split " + e.target.count + " " + e.target.hp);
            boss = e;
            this.boss.hp = 3.9;
            boss.target.hp *= 1.5;
            trace("boss " + boss.hp + " " + boss.target.hp);
            boss.flags = -1;
            trace("flags " + boss.flags);
            boss.flags = Enemy.POISONED | 1;
            boss.target.count++;
            boss.flags--;
            trace("count " + boss.target.count + " flags " + boss.flags);

            Main.current = e;
            Main.current.hp = 6.5;
            Enemy.lead = e.target;
            Enemy.lead.count = 7.5;
            Enemy.lead.flags -= 5;
            trace("statics " + e.hp + " " + e.target.count + " " + e.target.flags);

            // Boolean stores
            var hit:Boolean = boss.flags & Enemy.POISONED;
            trace("hit " + hit + " " + (hit == true));
            var miss:Boolean = boss.flags & 8;
            trace("miss " + miss);
            e.visible = e.target;
            trace("visible " + e.visible);
            e.setVisible(e.hp);
            trace("setVisible " + e.visible);
            trace("has " + e.has(1) + " " + e.has(4));
            var both:Boolean = e.has(1) && e.hp > 0;
            trace("both " + both);

            // String and Number stores
            score = 120;
            trace("score " + score.length);
            var level:Number = "3";
            trace("level " + (level + 1));

            // uint counters below zero
            lives--;
            lives--;
            trace("lives " + lives);
            var n:uint = 0;
            var order:Array = [];
            for (var i:uint = 3; i < 10; i--) order.push(i);
            trace("order " + order.join(","));
            var stack:Array = ["a", "b", "c"];
            var top:uint = 2;
            var popped:String = stack[top--];
            trace("popped " + popped + " " + top);
            trace("prefix " + (--n) + " " + (++n));
            var k:int = 0;
            k--;
            trace("int " + k);
        }
    }
}
