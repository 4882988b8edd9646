package ecs.core
{
	public class Component implements IComponent
	{
		protected static var created:int = 0;
		public var owner:Entity;

		public function Component()
		{
			created++;
		}

		public function get kind():String
		{
			// subclasses are found through their constructor
			var c:Class = Object(this).constructor;
			return c.KIND;
		}

		public function clone():IComponent
		{
			var c:Class = Object(this).constructor;
			var copy:Component = new c();
			copyTo(copy);
			return copy;
		}

		protected function copyTo(other:Component):void
		{
		}

		public static function get count():int { return created; }
	}
}
