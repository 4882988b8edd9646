package sup { public interface IPart {} }
