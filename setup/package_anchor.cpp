// Anchor of the package library, which otherwise holds only the files under package/.
namespace setup {
int PackageLibraryAnchor() {
  return 0;
}
}  // namespace setup
