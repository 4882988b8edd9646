package
{
	import parts.*;

	public class Main
	{
		public function Main()
		{
			trace(new P00().value0());
			trace(new P01().value1());
			trace(new P02().value2());
			trace(new P03().value3());
			trace(new P04().value4());
			trace(new P05().value5());
			trace(new P06().value6());
			trace(new P07().value7());
			trace(new P08().value8());
			trace(new P09().value9());
			trace(new P10().value10());
			trace(new P11().value11());
			trace(new P12().value12());
			trace(new P13().value13());
			trace(new P14().value14());
			trace(new P15().value15());
			trace(new P16().value16());
			trace(new P17().value17());
			trace(new P18().value18());
			trace(new P19().value19());
			trace(new P20().value20());
			trace(new P21().value21());
			trace(new P22().value22());
			trace(new P23().value23());
			trace(new P09().extra());
		}
	}
}
