package ui
{
	public class Button extends Widget
	{
		public static const SNAP:int = 5;
		private var _label:String;

		public function Button(id:String, label:String = "OK")
		{
			super(id);
			_label = label;
		}

		override public function set x(v:Number):void
		{
			super.x = Math.round(v / SNAP) * SNAP;
		}

		override public function get x():Number { return super.x; }

		override public function describe():String
		{
			return "[" + _label + "] " + super.describe();
		}
	}
}
