package
{
	import ecs.comp.Health;
	import ecs.comp.Position;
	import ecs.comp.Velocity;
	import ecs.core.Component;
	import ecs.core.Entity;
	import ecs.core.IComponent;
	import ecs.core.World;
	import ecs.sys.DamageSystem;
	import ecs.sys.MoveSystem;
	import fx.Particles;

	public class Main
	{
		public function Main()
		{
			var w:World = new World();
			w.addSystem(new DamageSystem(20, 4));
			w.addSystem(new MoveSystem(30));
			trace("systems", w.systemOrder());

			var v:Velocity = new Velocity();
			v.dx = 6;
			var runner:Entity = w.spawn("runner").add(new Position(10, 0), v, new Health(10));
			var rock:Entity = w.spawn("rock").add(new Position(20, 5), new Health(6));
			var ghost:Entity = w.spawn("ghost").add(new Position(25, 1));
			var fast:Velocity = new Velocity();
			fast.dx = -9;
			fast.dy = 0.5;
			ghost.add(fast);
			trace("kinds", runner.kinds(), rock.kinds(), ghost.kinds(), runner.id, ghost.id);
			trace("has", runner.has(Position, Velocity), rock.has(Position, Velocity), rock.has(), w.query(Health).length);
			trace("lookup", Health(rock.get(Health)).hp, rock.get(Velocity) === undefined, (runner.get(Position) as IComponent).kind);

			var clone:Entity = runner.copy("twin");
			var cp:Position = clone.get(Position);
			cp.x = 1;
			trace("clone", clone.kinds(), String(clone.get(Position)), String(runner.get(Position)), Health(clone.get(Health)).hp, clone.get(Velocity).dx, clone.id);
			trace("owner", Component(clone.get(Health)).owner.name, Component(runner.get(Velocity)).owner == runner);

			for (var t:int = 0; t < 6; t++) w.step(0.5);
			trace("events", w.events.join(" "));
			var names:Array = [];
			for each (var e:Entity in w.entities) names.push(e.name + String(e.get(Position)));
			trace("after", w.time, names.join(" "));
			trace("hp", Health(runner.get(Health)).hp, Health(runner.get(Health)).hits, Health(rock.get(Health)).dead, rock.alive);
			trace("remove", ghost.remove(Velocity), ghost.kinds(), ghost.has(Velocity), Component.count);

			var ps:Particles = new Particles(8, 12345);
			trace("emit", ps.emit(0, 0, 5), ps.live, ps.lifeSum, ps.centroid());
			ps.step(0.5);
			ps.step(0.5);
			trace("step2", ps.live, ps.lifeSum, ps.centroid());
			trace("emit more", ps.emit(10, -10, 6), ps.live);
			for (var k:int = 0; k < 4; k++) ps.step(0.25);
			trace("step6", ps.live, ps.recycled, ps.lifeSum, ps.centroid());

			var acc:Vector.<Number> = new Vector.<Number>(3);
			acc[0] += 1.5;
			acc[1] = acc[0] * 2;
			acc.length = 5;
			trace("numbers", acc.join(","), isNaN(acc[4]), acc.indexOf(3), acc.fixed);
			var ints:Vector.<int> = Vector.<int>([1.9, -1.9, "7", 2147483648]);
			ints[0] *= 2.6;
			ints[1] += 0.5;
			trace("ints", ints.join(","), ints.length, ints[2] + 1);
			var masks:Vector.<uint> = Vector.<uint>([-1, 3.7]);
			masks[1] -= 4;
			masks[0] >>>= 28;
			var labels:Vector.<String> = Vector.<String>([7, null, "x"]);
			var weights:Vector.<Number> = Vector.<Number>(["0.5", true, null]);
			var flags:Vector.<Boolean> = Vector.<Boolean>([0, "no", null]);
			trace("converted", masks.join(","), labels[0] + 1, labels[1] === null, weights[0] + weights[1] + weights[2], flags.join(","));
			var u:uint = 3;
			u -= 5;
			var big:int = 0x40000000;
			big *= 4;
			var sh:int = 1;
			sh <<= 33;
			var dv:int = 7;
			dv /= 2;
			var md:uint = 10;
			md %= 4;
			trace("compound", u, big, sh, dv, md);

			// locals declared in a loop body keep their value from pass to pass
			var tally:Array = [];
			for each (var hpLeft:int in [4, 0, 7])
			{
				var kills:int;
				var streak:uint;
				var alarm:Boolean;
				var peak:Number;
				if (hpLeft == 0) kills++;
				streak += 2;
				peak = isNaN(peak) || hpLeft > peak ? hpLeft : peak;
				tally.push(kills + "/" + streak + "/" + alarm + "/" + peak);
				alarm = !alarm;
			}
			var waves:int = 0;
			do
			{
				var spawned:int;
				spawned += waves * 2;
			} while (++waves < 3);
			trace("loop locals", tally.join(" "), spawned);
		}
	}
}
