package game {
    public interface IThing {
        function describe():String;
    }
}
