package ecs.comp
{
	import ecs.core.Component;

	public class Position extends Component
	{
		public static const KIND:String = "pos";
		public var x:Number;
		public var y:Number;

		public function Position(x:Number = 0, y:Number = 0)
		{
			super();
			this.x = x;
			this.y = y;
		}

		override protected function copyTo(other:Component):void
		{
			var p:Position = other as Position;
			p.x = x;
			p.y = y;
		}

		public function toString():String
		{
			return "(" + x.toFixed(1) + "," + y.toFixed(1) + ")";
		}
	}
}
