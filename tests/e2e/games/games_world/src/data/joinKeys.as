package data
{
	/** The keys of o, sorted and joined. */
	public function joinKeys(o:Object, sep:String = ","):String
	{
		var out:Array = [];
		for (var k:String in o) out.push(k);
		out.sort();
		return out.join(sep);
	}
}
