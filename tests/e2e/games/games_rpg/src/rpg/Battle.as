package rpg
{
	import rpg.units.*;

	public class Battle
	{
		private var _dice:Dice;
		private var _heroes:Array;
		private var _foes:Array;
		public var log:Array = [];
		public var rounds:int = 0;

		public function Battle(dice:Dice, heroes:Array, foes:Array)
		{
			_dice = dice;
			_heroes = heroes;
			_foes = foes;
		}

		private static function bySpeed(a:Unit, b:Unit):int
		{
			if (a.speed != b.speed) return b.speed - a.speed;
			return a.name < b.name ? -1 : (a.name > b.name ? 1 : 0);
		}

		private function living(list:Array):Array
		{
			return list.filter(function(u:Unit, ...r):Boolean { return u.alive; });
		}

		public function run(maxRounds:int = 20):String
		{
			outer: while (rounds < maxRounds)
			{
				rounds++;
				var order:Array = living(_heroes).concat(living(_foes));
				order.sort(bySpeed);
				for each (var u:Unit in order)
				{
					if (!u.alive) continue;
					var enemies:Array = living(_heroes.indexOf(u) >= 0 ? _foes : _heroes);
					if (enemies.length == 0) break outer;
					if (u is Hero)
					{
						var healed:String = Hero(u).maybeHeal();
						if (healed)
						{
							log.push(rounds + ":" + healed);
							continue;
						}
					}
					// weakest first
					enemies.sort(function(a:Unit, b:Unit):int { return a.hp - b.hp || (a.name < b.name ? -1 : 1); });
					var target:Unit = enemies[0];
					var dealt:int = target.takeHit(u.attackRoll(_dice));
					var line:String = rounds + ":" + u.name + ">" + target.name + "=" + dealt;
					if (!target.alive)
					{
						line += "!";
						var m:Monster = target as Monster;
						if (m != null)
						{
							for each (var h:Hero in living(_heroes))
							{
								var ups:int = h.gainXp(m.xp);
								if (ups > 0) line += " " + h.name + "^" + h.level;
							}
						}
					}
					log.push(line);
				}
			}
			var heroesUp:Boolean = living(_heroes).length > 0, foesUp:Boolean = living(_foes).length > 0;
			return heroesUp && !foesUp ? "victory" : (!heroesUp ? "defeat" : "draw");
		}
	}
}
