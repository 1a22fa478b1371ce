#include "setup/setup_context.h"

namespace setup {

SetupContext& Context() {
  static SetupContext context;
  return context;
}

}  // namespace setup
