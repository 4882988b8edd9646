package { public class Other {} }
