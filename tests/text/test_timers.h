// ElementTimers for the text controls' tests: records which timers run and at what interval, and
// delivers a tick on request through the host window (WM_TIMER, as the system would).
#pragma once

#include <windows.h>

#include <map>

#include "uikit/text/element_timers.h"

namespace texttest {

class TestTimers : public uikit::ElementTimers {
 public:
  struct Timer {
    UINT milliseconds = 0;
    bool running = false;
    int starts = 0;
  };

  TestTimers() { uikit::SetTimers(this); }
  ~TestTimers() override { uikit::SetTimers(nullptr); }
  TestTimers(const TestTimers&) = delete;
  TestTimers& operator=(const TestTimers&) = delete;

  void Start(HWND host, UINT_PTR id, UINT milliseconds) override {
    Timer& t = timers_[id];
    t.milliseconds = milliseconds;
    t.running = true;
    ++t.starts;
    host_ = host;
  }
  void Stop(HWND, UINT_PTR id) override { timers_[id].running = false; }

  bool Running(const void* element) const { return Get(element).running; }
  UINT Interval(const void* element) const { return Get(element).milliseconds; }
  int Starts(const void* element) const { return Get(element).starts; }
  // One tick of a running timer; false when it is not running.
  bool Fire(const void* element) {
    const UINT_PTR id = reinterpret_cast<UINT_PTR>(element);
    if (!Get(element).running) return false;
    SendMessageW(host_, WM_TIMER, id, 0);
    return true;
  }

 private:
  Timer Get(const void* element) const {
    auto it = timers_.find(reinterpret_cast<UINT_PTR>(element));
    return it == timers_.end() ? Timer{} : it->second;
  }
  std::map<UINT_PTR, Timer> timers_;
  HWND host_ = nullptr;
};

}  // namespace texttest
