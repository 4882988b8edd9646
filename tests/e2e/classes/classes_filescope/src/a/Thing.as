package a
{
	public class Thing
	{
		public function value():int { return twice(K) + Extra.more(); }
	}
}

const K:int = 3;

function twice(n:int):int { return n * 2; }

class Extra
{
	public static function more():int { return K * 100 + twice(1); }
}
