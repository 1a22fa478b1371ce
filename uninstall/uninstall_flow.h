// The uninstaller's flow: the question, the product check, the removal (from a copy in the
// temporary folder) and the box that tells the outcome.
#pragma once

#include <string>
#include <vector>

#include "uninstall/product_removal.h"

namespace uninstall {

// The program after its start: with no argument the whole flow, with the copy's flag the
// removal, with any other argument nothing. The kit is started here when a box may show. Returns
// the exit code (uninstall_constants.h).
int RunUninstaller(const std::vector<std::wstring>& arguments);

// The box that ends a removal (success, the file that stays, or the unusable list); the exit code.
int ReportOutcome(const RemovalOutcome& outcome);

// The text of that box.
std::string OutcomeText(const RemovalOutcome& outcome);

}  // namespace uninstall
