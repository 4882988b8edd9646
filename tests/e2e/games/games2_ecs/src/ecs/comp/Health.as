package ecs.comp
{
	import ecs.core.Component;

	public class Health extends Component
	{
		public static const KIND:String = "hp";
		private var _hp:int;
		public var max:int;
		public var hits:uint;

		public function Health(max:int = 10)
		{
			this.max = max;
			_hp = max;
		}

		public function get hp():int { return _hp; }
		public function set hp(v:int):void
		{
			_hp = Math.max(0, Math.min(max, v));
		}

		public function get dead():Boolean { return _hp <= 0; }

		override public function get kind():String
		{
			return super.kind;
		}

		override protected function copyTo(other:Component):void
		{
			var h:Health = Health(other);
			h.max = max;
			h.hp = _hp;
		}
	}
}
