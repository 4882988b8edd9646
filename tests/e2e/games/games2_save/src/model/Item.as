package model
{
	public class Item
	{
		public var id:String;
		public var count:int;
		private var _quality:Number;

		public function Item(id:String, count:int = 1, quality:Number = 1)
		{
			this.id = id;
			this.count = count;
			_quality = quality;
		}

		public function get quality():Number { return _quality; }
		public function set quality(v:Number):void
		{
			_quality = v < 0 ? 0 : (v > 1 ? 1 : v);
		}

		public function toJSON(key:String):*
		{
			return { id: id, n: count, q: Math.round(_quality * 100) };
		}

		public static function fromData(o:Object):Item
		{
			return new Item(o.id, o.n, o.q / 100);
		}

		public function toString():String
		{
			return id + "x" + count + "@" + _quality.toFixed(2);
		}
	}
}
