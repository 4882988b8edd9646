package t { public class Plain {} }
