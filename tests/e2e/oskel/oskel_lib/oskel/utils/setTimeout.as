package oskel.utils {
	// Runs closure after delay milliseconds with the given arguments.
	public function setTimeout(closure:Function, delay:Number, ...args):uint {
		return window.setTimeout(function():void { closure.apply(null, args); }, delay);
	}
}
