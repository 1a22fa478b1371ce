/*
 * Defines the shared SetupContext where SetupObjects, which its unique_ptr deletes, is complete.
 */
#include "setup/setup_context.h"

#include "setup/setup_objects.h"

namespace setup {

SetupContext::SetupContext() = default;
SetupContext::~SetupContext() = default;

SetupContext& Context() {
  static SetupContext context;
  return context;
}

}  // namespace setup
