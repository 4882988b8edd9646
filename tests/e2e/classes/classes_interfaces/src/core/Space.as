package core
{
	public namespace Space = "http://example.com/space";
}
