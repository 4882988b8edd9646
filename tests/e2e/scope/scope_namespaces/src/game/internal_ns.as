package game
{
	public namespace internal_ns = "http://example.com/game/internal";
}
