		public function extra():int
		{
			return 100;
		}
