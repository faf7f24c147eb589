#pragma once
// A table from this process's window handles to the objects behind them, for window procedures
// that find their object on every message. A window property would serve too, but under Wine a
// property look-up is a round trip to the window server, tens of microseconds on a busy machine,
// where this is a hash look-up. Any thread may look up; an entry goes when its window goes.
#include <windows.h>

#include <mutex>
#include <unordered_map>

namespace classlib {

template <class T>
class TWindowTable {
 public:
  void Set(HWND Wnd, T* Object) {
    const std::lock_guard lock(mutex_);
    map_[Wnd] = Object;
  }
  // nullptr for a window that has no entry.
  T* Get(HWND Wnd) const {
    const std::lock_guard lock(mutex_);
    const auto it = map_.find(Wnd);
    return it == map_.end() ? nullptr : it->second;
  }
  void Remove(HWND Wnd) {
    const std::lock_guard lock(mutex_);
    map_.erase(Wnd);
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<HWND, T*> map_;
};

}  // namespace classlib
