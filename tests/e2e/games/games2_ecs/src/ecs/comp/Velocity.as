package ecs.comp
{
	import ecs.core.Component;

	public class Velocity extends Component
	{
		public static const KIND:String = "vel";
		public var dx:Number = 0;
		public var dy:Number = 0;

		override protected function copyTo(other:Component):void
		{
			Velocity(other).dx = dx;
			Velocity(other).dy = dy;
		}
	}
}
