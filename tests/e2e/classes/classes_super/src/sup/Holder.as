package sup {
	public dynamic class Holder extends Array {
		public function joined():String { return super.join("+"); }
		public function pushAll(...args):uint { return super.push.apply(this, args); }
	}
}
