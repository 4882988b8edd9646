package
{
	import errs.GameError;
	import errs.SaveError;

	public class Main
	{
		public function Main()
		{
			try { throw new GameError("bad move", 7); }
			catch (e:GameError) { trace("caught [" + e.message + "] code " + e.code + " name " + e.name); }

			var s:SaveError = new SaveError("slot1");
			trace(s.message);
			trace(String(s));
			trace(s.describe());
			trace(s is SaveError, s is GameError, s is Error);

			try { throw new Bounds(12); }
			catch (r:RangeError) { trace(r.toString(), r is RangeError, r is Error); }

			var bad:BadArg = new BadArg("count");
			trace(bad.message + " | " + bad.name + " | " + bad);
			trace(bad is ArgumentError, bad is Error);

			var quiet:Error = new Quiet();
			trace("[" + quiet.message + "]", String(quiet), quiet.errorID);

			try { throw new Bounds(3); }
			catch (b:Error) { trace(b.getStackTrace().indexOf("index 3") >= 0, (new Error("plain")).getStackTrace() != null); }

			try { throw new TypeFault(); }
			catch (t:Error) { trace(t.name + " " + t.message + " " + (t is TypeError)); }
		}
	}
}

class Bounds extends RangeError
{
	public function Bounds(index:int)
	{
		super("index " + index + " out of range");
	}
}

class BadArg extends ArgumentError
{
	public function BadArg(what:String)
	{
		super("bad " + what);
		name = "BadArg";
	}
}

class Quiet extends Error
{
	public function Quiet()
	{
		super();
	}
}

class TypeFault extends TypeError
{
	public function TypeFault()
	{
		super("not a number");
		message = message.toUpperCase();
	}
}
