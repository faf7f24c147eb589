#pragma once
// How the bound caption label of a control (the edits, the combo boxes, the list view) follows
// it: it is placed again when the control moves or changes size, and takes the control's
// visibility and reading order. A control with a disabled look also passes it on: a blended look
// disables the label with the control, any other look leaves the label enabled. Win32 only.
#include "skin/core/sCommonData.h"
#include "skin/core/sConstTypes.h"

namespace skin {

// Called by the control after it has handled Msg.
void FollowBoundLabel(TsBoundLabel* Bound, const classlib::TControl* Control, TsDisabledKind Kind, unsigned Msg);
// The same for a control without a disabled look: its enabled state is not passed on.
void FollowBoundLabel(TsBoundLabel* Bound, const classlib::TControl* Control, unsigned Msg);

}  // namespace skin
