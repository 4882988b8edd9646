package com.a
{
	public const LIMIT:int = 9;
}
