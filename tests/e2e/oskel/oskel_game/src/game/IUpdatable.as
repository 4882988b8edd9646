package game {
	public interface IUpdatable {
		function update(dt:Number):void;
	}
}
