package game { public interface IA { function a():String; } }
