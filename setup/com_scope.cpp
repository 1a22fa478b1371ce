/*
 * Initializes COM for the object's lifetime, undoing it only if that succeeded.
 */
#include "setup/com_scope.h"

#include <objbase.h>

namespace setup {

ComScope::ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}

ComScope::~ComScope() {
  if (initialized_) CoUninitialize();
}

}  // namespace setup
