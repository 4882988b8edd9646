package game { public interface IC extends IA, IB { function c():String; } }
