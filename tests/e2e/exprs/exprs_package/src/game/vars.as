package game
{
	public var SCALE:Number = 1.5;
}
