package model
{
	public class Box
	{
		public function Box()
		{
			this._size = 1;
		}

		public function get size()
		{
			return this._size;
		}

		public function set size(value)
		{
			trace("set size " + value);
			this._size = value;
		}

		public function get label()
		{
			return "box";
		}
	}
}
