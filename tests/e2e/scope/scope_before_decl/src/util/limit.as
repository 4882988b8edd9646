package util
{
	public var limit:int = 40;
}
