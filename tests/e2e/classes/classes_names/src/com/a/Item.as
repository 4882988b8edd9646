package com.a
{
	public class Item
	{
		public static const PREFIX:String = "A";
		public var id:int;
		public function Item(id:int = 1) { this.id = id; }
		public function toString():String { return PREFIX + id; }
	}
}
