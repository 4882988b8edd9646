package ui
{
	public class Widget
	{
		protected var _x:Number = 0;
		protected var _alpha:Number = 1;
		public var changes:int = 0;
		public var id:String;

		public function Widget(id:String) { this.id = id; }

		public function get x():Number { return _x; }
		public function set x(v:Number):void { _x = v; changes++; }

		public function get alpha():Number { return _alpha; }
		public function set alpha(v:Number):void { _alpha = Math.max(0, Math.min(1, v)); }

		public function describe():String
		{
			return id + "(x=" + Math.round(_x * 100) / 100 + ",a=" + _alpha.toFixed(2) + ")";
		}
	}
}
