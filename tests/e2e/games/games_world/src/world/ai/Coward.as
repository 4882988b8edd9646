package world.ai
{
	public class Coward extends Agent
	{
		public function Coward(name:String) { super(name, 6); }
		override public function think(threat:int):void
		{
			super.think(threat * 2);
			var self:Coward = this;
			var report:Function = function():void { self.history.push("!" + self.energy); };
			if (state == FLEE) report();
		}
		override protected function spend(s:int):void
		{
			super.spend(s);
			if (energy < 0) energy = 0;
		}
	}
}
