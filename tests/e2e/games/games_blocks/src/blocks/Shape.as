package blocks
{
	/** Enum-like tetromino kinds. */
	public final class Shape
	{
		public static const I:Shape = new Shape("I", [0, 0, 1, 0, 2, 0, 3, 0], 0x00FFFF);
		public static const O:Shape = new Shape("O", [0, 0, 1, 0, 0, 1, 1, 1], 0xFFFF00);
		public static const T:Shape = new Shape("T", [0, 0, 1, 0, 2, 0, 1, 1], 0x800080);
		public static const L:Shape = new Shape("L", [0, 0, 0, 1, 0, 2, 1, 2], 0xFF8000);
		public static const S:Shape = new Shape("S", [1, 0, 2, 0, 0, 1, 1, 1], 0x00FF00);

		public static const ALL:Vector.<Shape> = Vector.<Shape>([I, O, T, L, S]);

		private var _name:String;
		private var _cells:Vector.<int>;
		public var color:uint;

		public function Shape(name:String, cells:Array, color:uint)
		{
			_name = name;
			_cells = Vector.<int>(cells);
			this.color = color;
		}

		public function get name():String { return _name; }
		public function get cells():Vector.<int> { return _cells; }
		public function get size():int { return _cells.length >> 1; }

		public function rotated(turns:int):Vector.<int>
		{
			var out:Vector.<int> = _cells.concat();
			turns = ((turns % 4) + 4) % 4;
			while (turns-- > 0)
			{
				var maxY:int = 0;
				for (var i:int = 1; i < out.length; i += 2) maxY = Math.max(maxY, out[i]);
				for (i = 0; i < out.length; i += 2)
				{
					var x:int = out[i];
					out[i] = maxY - out[i + 1];
					out[i + 1] = x;
				}
			}
			return out;
		}

		public function toString():String
		{
			return "[Shape " + _name + " #" + color.toString(16) + "]";
		}
	}
}
