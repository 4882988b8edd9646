package conf
{
	// A package variable in a file named after nothing it declares.
	public var LIMIT:int = 10 / 4;
}
