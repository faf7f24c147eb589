#pragma once
// The parent's background for a render of a cache, or the word that there is none yet: a parent
// that has not painted its current picture answers btNotReady, and whoever renders on it then
// waits (its skin data updating, its cache left as it was and still marked changed) until the
// parent has painted and tells its children (command 6). Win32 only; GUI thread only.
#include <windows.h>

#include "classlib/Controls.h"
#include "skin/core/sCommonData.h"

namespace skin {

// CI for Data's render from the window Parent (EmptyCI without one). False, with Data updating
// and CI untouched, when Parent has no picture to give yet: the caller stops its render there.
bool ParentBackgroundOrWait(TsCommonData* Data, HWND Parent, TCacheInfo& CI);
// The same from a control's parent, asked as GetParentCache asks it (a control without a
// window of its own is asked through its skin data).
bool ParentBackgroundOrWait(TsCommonData* Data, classlib::TControl* Parent, TCacheInfo& CI);
// The same for the owner control of Data, as GetParentCache finds its parent.
bool ParentCacheOrWait(TsCommonData* Data, TCacheInfo& CI);

}  // namespace skin
