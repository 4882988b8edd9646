package t { public class SubNamed extends Named {} }
