// Anchor of the portable kit library, which otherwise holds only the files under */portable/.
namespace uikit {
int PortableLibraryAnchor() {
  return 0;
}
}  // namespace uikit
