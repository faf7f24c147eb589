#include "skin/controls/sControlCommands.h"

#include "skin/core/acApplicationAnswer.h"
#include "skin/core/sMessages.h"

namespace skin {

bool AnswerControlQuery(classlib::TMessage& M) {
  switch (CommandOf(M.WParam)) {
    case ACMD_ISSKINNED: M.Result = 1; return true;
    case ACMD_GETAPPLICATION:
      M.Result = ApplicationAnswer();
      return true;
    default: return false;
  }
}

bool RunOwnCommand(classlib::TMessage& M, TsCommonData* Data) {
  if (M.LParam == 0 || M.LParam != reinterpret_cast<LPARAM>(Data->GetSkinManager())) return false;
  CommonWndProc(M, Data);
  return true;
}

void FireChildMouseEvent(classlib::TControl* Container, const classlib::TMessage& M) {
  if (M.LParam == 0) return;
  if (M.Msg == classlib::CM_MOUSEENTER && Container->OnMouseEnter) Container->OnMouseEnter(Container);
  if (M.Msg == classlib::CM_MOUSELEAVE && Container->OnMouseLeave) Container->OnMouseLeave(Container);
}

}  // namespace skin
