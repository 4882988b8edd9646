package r
{
	public interface IFace { }
}
