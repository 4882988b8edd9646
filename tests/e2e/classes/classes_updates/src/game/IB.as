package game { public interface IB { function b():String; } }
