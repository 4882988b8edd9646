package
{
	import r.*;

	// A release build writes only the files that Main reaches; every class
	// here logs its name from its class body when its file is loaded.
	public class Main
	{
		public function Main()
		{
			trace(StaticOnly.VALUE);
			var o:Object = new NewOnly();
			trace(o is IsOnly, o is IFace);
			var s:Sub = new Sub();
			trace(s.base());
			var f:Function = StaticFn.fn;
			trace(f());
			trace(ConstHolder.C);
			try {
				Thrower.go();
			} catch (e:MyError) {
				trace("caught " + e.message);
			}
			trace(Defaults.f());
			var c:Class = AsValue;
			trace(new c().v);
			trace(Holder.inst.name);
			trace(pkgFn(2));
			trace(Log.seen.sort().join(","));
		}
	}
}
