#pragma once
// The answer to the skin command ACMD_GETAPPLICATION: the process's application object as a
// message result. Win32 only.
#include <windows.h>

#include "classlib/Forms.h"

namespace skin {

inline LRESULT ApplicationAnswer() {
  return reinterpret_cast<LRESULT>(static_cast<classlib::TApplication*>(classlib::Application));
}

}  // namespace skin
