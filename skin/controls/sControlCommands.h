#pragma once
// Skin commands (SM_ALPHACMD) that the skinned controls handle alike. Win32 only.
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

}  // namespace skin
