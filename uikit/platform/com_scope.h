// COM initialised on the calling thread for one scope (single-threaded apartment).
#pragma once

namespace uikit {

class ComScope {
 public:
  ComScope();
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  // Uninitialises only what this scope initialised; nested scopes pair up as COM counts them.
  ~ComScope();

 private:
  bool initialized_;
};

}  // namespace uikit
