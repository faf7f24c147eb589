#pragma once
// How the bound caption label of an edit-type control follows its control: it is placed again
// when the control moves or changes size, and takes the control's visibility, enabled state and
// reading order. A blended disabled look disables the label with the control; any other look
// leaves the label enabled. Win32 only.
#include "skin/core/sCommonData.h"
#include "skin/core/sConstTypes.h"

namespace skin {

// Called by the control after it has handled Msg.
void FollowBoundLabel(TsBoundLabel* Bound, const classlib::TControl* Control, TsDisabledKind Kind, unsigned Msg);

}  // namespace skin
