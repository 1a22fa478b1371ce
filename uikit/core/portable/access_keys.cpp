/*
 * Folds ASCII letters to upper case so that access keys match regardless of case.
 */
#include "uikit/core/portable/access_keys.h"

namespace uikit {

namespace {
int FoldCase(int c) {
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}
}  // namespace

bool SameAccessKey(int a, int b) {
  return FoldCase(a) == FoldCase(b);
}

}  // namespace uikit
