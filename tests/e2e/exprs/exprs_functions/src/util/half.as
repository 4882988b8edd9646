package util
{
	// A package function in a file of its own, reached only through an import.
	public function half(n:Number):int
	{
		return n / 2;
	}
}
