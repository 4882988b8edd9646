package { public interface IShape {} }
