package impl
{
	import core.IUpdatable;

	public class Layer implements IUpdatable
	{
		private var children:Vector.<IUpdatable> = new Vector.<IUpdatable>();
		public function add(c:IUpdatable):Layer { children.push(c); return this; }
		public function update(dt:Number):void
		{
			for each (var c:IUpdatable in children) { c.update(dt); }
		}
	}
}
