#include "skin/controls/sEditBoundLabel.h"

#include <windows.h>

#include "classlib/Messages.h"
#include "classlib/StdCtrls.h"

namespace skin {

namespace {

// Kind is nullptr for a control whose enabled state the label does not take.
void Follow(TsBoundLabel* Bound, const classlib::TControl* Control, const TsDisabledKind* Kind, unsigned Msg) {
  if (Bound == nullptr || Bound->TheLabel() == nullptr) return;
  classlib::TCustomLabel* label = Bound->TheLabel()->LabelControl();
  switch (Msg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: break;
    case classlib::CM_VISIBLECHANGED: label->SetVisible(Control->Visible()); break;
    case classlib::CM_ENABLEDCHANGED:
      if (Kind == nullptr) return;
      label->SetEnabled(Control->Enabled() || !Kind->Contains(TsDisabledKindValue::dkBlended));
      break;
    case classlib::CM_BIDIMODECHANGED: label->SetBiDiMode(Control->BiDiMode()); break;
    default: return;
  }
  Bound->AlignLabel();
}

}  // namespace

void FollowBoundLabel(TsBoundLabel* Bound, const classlib::TControl* Control, TsDisabledKind Kind, unsigned Msg) {
  Follow(Bound, Control, &Kind, Msg);
}

void FollowBoundLabel(TsBoundLabel* Bound, const classlib::TControl* Control, unsigned Msg) {
  Follow(Bound, Control, nullptr, Msg);
}

}  // namespace skin
