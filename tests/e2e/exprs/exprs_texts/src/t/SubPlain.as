package t { public class SubPlain extends Plain {} }
