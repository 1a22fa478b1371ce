// The host's access-key list: at most one entry {element, character code} per element, kept in
// registration order. Characters match as one-character texts without regard to case.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace uikit {

// Case-insensitive equality of two single characters (ASCII letters fold; others compare as is).
bool SameAccessKey(int a, int b);

template <typename Element>
class AccessKeyList {
 public:
  // With a code: update the element's entry or append one; code 0 removes the element's entry.
  void Register(Element element, int code) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.first == element; });
    if (code == 0) {
      if (it != entries_.end()) entries_.erase(it);
    } else if (it != entries_.end()) {
      it->second = code;
    } else {
      entries_.emplace_back(element, code);
    }
  }
  // First entry, in registration order, whose key matches and whose element `usable` accepts.
  template <typename Usable>
  Element Find(int character, Usable usable) const {
    for (const auto& [element, code] : entries_) {
      if (SameAccessKey(code, character) && usable(element)) return element;
    }
    return Element{};
  }
  void Remove(Element element) { Register(element, 0); }
  void Clear() { entries_.clear(); }
  const std::vector<std::pair<Element, int>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<Element, int>> entries_;
};

}  // namespace uikit
