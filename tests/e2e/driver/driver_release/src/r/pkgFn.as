package r
{
	public function pkgFn(n:int):int { return n * 21; }
}
