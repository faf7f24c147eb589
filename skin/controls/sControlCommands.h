#pragma once
// Skin commands (SM_ALPHACMD) that the skinned controls handle alike, and the mouse news of a
// container's children. Win32 only.
#include "classlib/Controls.h"
#include "classlib/Messages.h"
#include "skin/core/sCommonData.h"

namespace skin {

// Asked of a combo box by other windows: 1 while its list is down.
inline constexpr unsigned kAcmdDroppedDown = 14;

// Answers ACMD_ISSKINNED (1) and ACMD_GETAPPLICATION (the application object) in M.Result and
// returns true, whatever manager asks; any other command is left alone and false returned.
bool AnswerControlQuery(classlib::TMessage& M);

// A command from the control's own manager (M.LParam) run through the common handling of Data;
// another manager's is left alone and false returned.
bool RunOwnCommand(classlib::TMessage& M, TsCommonData* Data);

// A child's CM_MOUSEENTER or CM_MOUSELEAVE (LParam: the child) fires the container's OnMouseEnter
// or OnMouseLeave as its own does: a skinned container reports every arrival and departure of the
// mouse within it. Other messages, and the container's own, are left alone.
void FireChildMouseEvent(classlib::TControl* Container, const classlib::TMessage& M);

}  // namespace skin
