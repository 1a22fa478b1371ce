/*
 * Balances each successful CoInitialize, S_FALSE included, with one CoUninitialize.
 */
#include "uikit/platform/com_scope.h"

#include <objbase.h>

namespace uikit {

ComScope::ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}

ComScope::~ComScope() {
  if (initialized_) CoUninitialize();
}

}  // namespace uikit
