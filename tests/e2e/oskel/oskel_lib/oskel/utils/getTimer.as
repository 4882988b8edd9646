package oskel.utils {
	// Milliseconds since the library was first asked for the time.
	public function getTimer():int {
		var start:Number = Clock.start;
		return int(new Date().getTime() - start);
	}
}
