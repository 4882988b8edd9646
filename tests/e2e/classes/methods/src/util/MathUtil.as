package util
{
	public class MathUtil
	{
		public static function twice(n)
		{
			return n * 2;
		}

		public static function sum(a, b)
		{
			return a + b;
		}
	}
}
