package {
	public namespace myns = "http://example.com/ns";
}
