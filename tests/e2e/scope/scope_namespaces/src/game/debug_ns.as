package game
{
	public namespace debug_ns = "http://example.com/game/debug";
}
