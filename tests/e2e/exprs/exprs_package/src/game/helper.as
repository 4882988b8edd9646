package game
{
	public function helper(n:int):int { return n * 2; }
}
