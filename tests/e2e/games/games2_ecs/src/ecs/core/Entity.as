package ecs.core
{
	public class Entity
	{
		private static var nextId:uint = 1;
		public var id:uint;
		public var name:String;
		private var parts:Object = {};
		public var alive:Boolean = true;

		public function Entity(name:String)
		{
			id = nextId++;
			this.name = name;
		}

		public function add(...comps):Entity
		{
			for each (var c:IComponent in comps)
			{
				parts[c.kind] = c;
				if (c is Component) Component(c).owner = this;
			}
			return this;
		}

		public function get(cls:Class):*
		{
			return parts[cls.KIND];
		}

		public function has(...classes):Boolean
		{
			for (var i:int = 0; i < classes.length; i++)
				if (!(classes[i].KIND in parts)) return false;
			return true;
		}

		public function remove(cls:Class):Boolean
		{
			return delete parts[cls.KIND];
		}

		public function kinds():String
		{
			var list:Array = [];
			for (var k:String in parts) list.push(k);
			return list.sort().join("+");
		}

		public function copy(newName:String):Entity
		{
			var e:Entity = new Entity(newName);
			for each (var c:IComponent in parts) e.add(c.clone());
			return e;
		}
	}
}
