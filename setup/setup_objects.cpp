#include "setup/setup_objects.h"

#include <memory>
#include <string>

#include "setup/setup_context.h"

namespace setup {

SetupObjectsScope::SetupObjectsScope() {
  Context().objects = std::make_unique<SetupObjects>();
}

SetupObjectsScope::~SetupObjectsScope() {
  SetupContext& context = Context();
  context.desktopOptionChecked = nullptr;  // it reads an object that goes now
  context.objects.reset();
  std::string().swap(context.installDir);
}

}  // namespace setup
