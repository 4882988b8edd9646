package t { public interface IShape {} }
