/*
 * Joins a chosen folder and the product's folder name without touching the disk.
 */
#include "setup/portable/install_folder_rule.h"

#include "setup/portable/path_rules.h"

namespace setup {

std::string InstallFolderForChoice(std::string_view chosen) {
  return WithTrailingBackslash(chosen) + kChosenFolderName;
}

}  // namespace setup
