// Desktop composition reported on for the life of the object (Wine never composes): the system
// reports Windows 6 and DwmIsCompositionEnabled says yes; any other DWM service comes from Extra,
// or is missing.
#pragma once

#include <windows.h>

#include <string>

#include "skin/forms/acDwmWin32.h"

namespace skin::test {

class FakeComposition {
 public:
  explicit FakeComposition(TacDwmResolver Extra = nullptr) {
    extra_ = Extra;
    SetOsMajorVersion(&Vista);
    SetDwmResolver(&Resolve);
  }
  ~FakeComposition() {
    SetDwmResolver(nullptr);
    SetOsMajorVersion(nullptr);
    extra_ = nullptr;
  }
  FakeComposition(const FakeComposition&) = delete;
  FakeComposition& operator=(const FakeComposition&) = delete;

 private:
  static HRESULT WINAPI IsEnabled(BOOL* on) {
    *on = TRUE;
    return S_OK;
  }
  static void* Resolve(const char* name) {
    if (std::string(name) == "DwmIsCompositionEnabled") return reinterpret_cast<void*>(&IsEnabled);
    return extra_ != nullptr ? extra_(name) : nullptr;
  }
  static int Vista() { return 6; }
  static inline TacDwmResolver extra_ = nullptr;
};

}  // namespace skin::test
