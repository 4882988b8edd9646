package com.a
{
	public function util(x:int):int { return x * 3; }
}
