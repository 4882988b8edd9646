package {
	import flash.display.Sprite;
	import flash.events.Event;
	import game.*;

	public class Main extends Sprite {
		private var actors:Vector.<Actor> = new Vector.<Actor>();
		private var dead:Array = [];
		private var updaters:Array;
		private var first:Actor;
		private static var instance:Main;

		public function Main() {
			instance = this;
			var a:Actor = new Actor();
			var b:Boss = new Boss();
			actors.push(a, b);
			first = a;
			for each (var act:Actor in actors) {
				act.addEventListener(Actor.DIED, onDied);
				addChild(act);
			}
			a.act("hit", 2);
			b.act("hit", 5);
			b.act("heal", 1);
			trace(a.hp, b.hp, b.rage, Actor.count);
			a.act("hit", 9);
			trace(dead.length, a.hp);
			updaters = [a.update, b.update];
			for (var i:int = 0; i < updaters.length; i++) updaters[i](0.5);
			trace(a.x, b.x);
			var u:IUpdatable = b;
			u.update(1);
			trace(b.x, u is IUpdatable, b is Actor, a is Boss);
			var call:Function = instance.report;
			call("via static");
			var held:Boss = b;
			var boss:Function = held.hitBy;
			var fromBoss:Function = b.hitBy;
			trace(boss == fromBoss);
			boss(2);
			[0].forEach(function(n:int, idx:int, arr:Array):void {
				var up:Function = first.update;
				up(1);
				var viaStatic:Function = instance.report;
				viaStatic("nested static");
			});
			trace(b.rage, b.hp, a.x);
			var later:Array = [];
			[1, 2, 3].forEach(function(n:int, idx:int, arr:Array):void {
				later.push(function():String { return name + n; });
			});
			name = "m";
			trace(later[0](), later[2]());
			addEventListener(Event.ENTER_FRAME, function(e:Event):void {
				report("frame " + actors.length);
				removeEventListener(Event.ENTER_FRAME, arguments.callee);
			});
		}
		private function onDied(e:Event):void {
			dead.push(e.target);
			report("died " + Actor(e.target).hp + " " + (e.target is Boss));
		}
		public function report(s:String):void { trace(s + " " + (this == instance)); }
	}
}
