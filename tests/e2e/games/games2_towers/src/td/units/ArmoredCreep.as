package td.units
{
	public class ArmoredCreep extends Creep
	{
		public var plates:int;

		public function ArmoredCreep(hp:Number, plates:int)
		{
			super(hp, 1, 12);
			this.plates = plates;
		}

		override public function get kind():String { return "armored"; }

		override protected function armorFactor():Number
		{
			// every plate absorbs a quarter of a hit until it breaks
			if (plates > 0)
			{
				plates--;
				return 0.75;
			}
			return super.armorFactor();
		}

		override public function advance():void
		{
			super.advance();
			if (plates == 0) x += 0.5;
		}
	}
}
