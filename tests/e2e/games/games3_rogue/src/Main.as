package {
    import actors.*;
    import dungeon.Grid;
    import fov.Sight;
    import fov.line;

    public class Main {
        private var grid:Grid;
        private var hero:Hero;
        private var foes:Vector.<Monster> = new Vector.<Monster>();
        private var log:Array = [];

        public function Main() {
            grid = new Grid([
                "##########",
                "#........#",
                "#..##....#",
                "#..#..+..#",
                "#........#",
                "##########"]);
            hero = new Hero(1, 1);
            foes.push(new Monster("orc", 8, 4), new Monster("rat", 5, 3));
            testLine();
            testSight();
            play();
            testNumbers();
        }

        private function marks():Object {
            var m:Object = {};
            m[hero.x + "," + hero.y] = hero.glyph;
            for each (var f:Monster in foes) if (f.alive) m[f.x + "," + f.y] = f.glyph;
            return m;
        }

        private function testLine():void {
            var pts:Array = [];
            var collect:Function = function(x:int, y:int):Boolean { pts.push(x + ":" + y); return true; };
            line(0, 0, 5, 2, collect);
            trace("line " + pts.join(" "));
            pts.length = 0;
            line(3, 3, -1, 1, collect);
            trace("back " + pts.join(" "));
            var stopped:Boolean = line(1, 1, 8, 1, function(x:int, y:int):Boolean { return !grid.blocks(x, y) && x < 4; });
            trace("stopped " + stopped);
        }

        private function testSight():void {
            var sight:Sight = new Sight(grid);
            trace("seen " + sight.compute(1, 1, 4) + " " + sight.compute(5, 4, 3));
            var rows:Array = [];
            for (var y:int = 0; y < grid.height; y++) {
                var s:String = "";
                for (var x:int = 0; x < grid.width; x++) s += sight.seen[y][x] ? ".#+".charAt(grid.cells[y][x]) : " ";
                rows.push("|" + s + "|");
            }
            trace(rows.join("\n"));
            // light falls off with distance from (5,4); stored as whole steps
            var light:Vector.<Vector.<int>> = new Vector.<Vector.<int>>(grid.height);
            var lines:Array = [];
            for (y = 0; y < grid.height; y++) {
                light[y] = new Vector.<int>(grid.width);
                for (x = 0; x < grid.width; x++) {
                    if (!sight.seen[y][x]) continue;
                    light[y][x] = 9 / (1 + Math.abs(x - 5) + Math.abs(y - 4));
                    if (grid.cells[y][x] == Grid.DOOR) light[y][x] *= 1.5;
                    light[y][x] += 0.5;
                }
                lines.push(light[y].join(""));
            }
            trace("light " + lines.join(" "));
        }

        private function occupied(x:int, y:int):Actor {
            if (hero.x == x && hero.y == y) return hero;
            for each (var f:Monster in foes) if (f.alive && f.x == x && f.y == y) return f;
            return null;
        }

        private function hit(a:Actor, b:Actor):void {
            var before:int = b.hp;
            b.hp -= a.attack(b);
            log.push(a.name + ">" + b.name + " " + before + "->" + b.hp);
            if (!b.alive && b is Monster) hero.gain(b.maxHp * 2);
        }

        private function play():void {
            var path:Array = "RRRRDDRRR".split("");
            var self:Main = this;
            var free:Function = function(x:int, y:int):Boolean { return !grid.blocks(x, y) && self.occupied(x, y) == null; };
            turns: for (var t:int = 0; t < 20; t++) {
                var step:String = path[t % path.length];
                var nx:int = hero.x + (step == "R" ? 1 : step == "L" ? -1 : 0);
                var ny:int = hero.y + (step == "D" ? 1 : step == "U" ? -1 : 0);
                var other:Actor = occupied(nx, ny);
                if (other) hit(hero, other);
                else if (!grid.blocks(nx, ny)) { hero.x = nx; hero.y = ny; }
                for each (var f:Monster in foes) {
                    if (!f.alive) continue;
                    var d:int = Math.abs(f.x - hero.x) + Math.abs(f.y - hero.y);
                    if (d == 1) hit(f, hero);
                    else if (d <= 5) f.stepToward(hero.x, hero.y, free);
                    if (!hero.alive) break turns;
                }
                var living:int = 0;
                for each (f in foes) if (f.alive) living++;
                if (living == 0) { log.push("clear at " + t); break; }
            }
            trace(log.join("\n"));
            trace(grid.render(marks()));
            trace(hero.describe() + " made " + Actor.created);
            var names:Array = [];
            for each (var m:Monster in foes) names.push(m.describe());
            trace(names.join(", "));
        }

        private function testNumbers():void {
            var i:int = int.MAX_VALUE;
            var j:int = i;
            i += 1;
            j = j + 1;
            var h:int = 0;
            for each (var c:String in "wraparound".split("")) h = h * 31 + c.charCodeAt(0);
            var u:uint = 0;
            u--;
            var half:int = -7 / 2;
            var mid:int = (3 + 8) / 2;
            var wrap:int = 0xFFFFFFFF;
            var big:uint = -2;
            trace("ints " + i + " " + j + " " + h + " " + u + " " + half + " " + mid + " " + wrap + " " + big);
            var v:Vector.<int> = new Vector.<int>();
            v.push(5, 3, 9);
            v[1] = 7.9;
            v[v.length] = -2.5;
            v.splice(2, 0, 8.8);
            var s:Vector.<int> = v.concat();
            s.reverse();
            var tally:Vector.<uint> = new Vector.<uint>(3);
            tally[0]++;
            tally[1]--;
            for (var t:int = 0; t < 2; tally[2]--) t++;
            var before:uint = tally[0]--;
            trace("tally " + tally.join(",") + " " + before);
            trace("vec " + v.join(",") + " rev " + s.join(",") + " at " + v.indexOf(9));
            var k:int = 10;
            k /= 4;
            var n:int = 7;
            n *= 1.5;
            var shift:uint = 1;
            shift <<= 31;
            var errs:Array = [];
            for (var e:int = 0; e < 3; e++) {
                try {
                    if (e == 0) throw new RangeError("off grid", 1125);
                    if (e == 1) throw new Error("plain");
                    throw new TypeError("bad " + "cast", e * 500 + 34);
                } catch (err:Error) {
                    errs.push(err.message + "/" + err.errorID + "/" + (err is RangeError) + (err is TypeError));
                }
            }
            trace("errors " + errs.join(" "));
            trace("ops " + k + " " + n + " " + shift + " " + (shift >> 1) + " " + (shift >>> 28));
        }
    }
}
