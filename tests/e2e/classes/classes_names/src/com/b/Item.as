package com.b
{
	import com.a.Item;
	public class Item extends com.a.Item
	{
		public static const PREFIX:String = "B";
		public function Item(id:int = 2) { super(id * 10); }
		override public function toString():String { return PREFIX + "/" + super.toString(); }
	}
}
