// Control-tree helpers a program calls on its own panels and forms: finding a component by name
// (through a frame), the reading direction, focus, enabling, filled-in checks, repainting and the
// extent of the children.
#include <algorithm>

#include "classlib/ExtCtrls.h"
#include "classlib/Frames.h"
#include "classlib/StdCtrls.h"
#include "skin/core/sVclUtils.h"

namespace skin {

using classlib::TComponent;
using classlib::TControl;
using classlib::TWinControl;

namespace {

bool LocaleReadsRightToLeft() {
  switch (PRIMARYLANGID(LANGIDFROMLCID(GetSystemDefaultLCID()))) {
    case LANG_ARABIC:
    case LANG_HEBREW:
    case LANG_FARSI:
    case LANG_URDU: return true;
    default: return false;
  }
}

// The first of Control's descendants, in tab order and depth first, that takes the focus.
TWinControl* FirstFocusable(const TWinControl* Control) {
  for (TWinControl* child : Control->TabList()) {
    if (child->CanFocus() && child->TabStop()) return child;
    if (TWinControl* inner = FirstFocusable(child)) return inner;
  }
  return nullptr;
}

}  // namespace

bool SysLocaleMiddleEast = LocaleReadsRightToLeft();

bool LeftToRight(const TControl* Control, bool Normal) {
  const bool leftToRight = Control == nullptr || Control->BiDiMode() == classlib::bdLeftToRight;
  return Normal ? leftToRight || !SysLocaleMiddleEast : !leftToRight && SysLocaleMiddleEast;
}

TComponent* GetControlByName(TComponent* Owner, const std::wstring& Name) {
  if (Owner == nullptr) return nullptr;
  const std::size_t point = Name.find(L'.');
  if (point == std::wstring::npos) return Owner->FindComponent(Name);
  TComponent* frame = Owner->FindComponent(Name.substr(0, point));
  return frame != nullptr ? frame->FindComponent(Name.substr(point + 1)) : nullptr;
}

void SetPanelFocus(TWinControl* Control) {
  if (Control == nullptr) return;
  if (TWinControl* first = FirstFocusable(Control)) first->SetFocus();
}

void SetControlsEnabled(TWinControl* Control, bool Value) {
  if (Control == nullptr) return;
  for (int i = 0; i < Control->ControlCount(); ++i) {
    TControl* child = Control->Controls(i);
    if (dynamic_cast<classlib::TCustomPanel*>(child) == nullptr) child->SetEnabled(Value);
  }
}

bool CheckPanelFilled(TWinControl* Panel) {
  if (Panel == nullptr) return true;
  for (int i = 0; i < Panel->ControlCount(); ++i) {
    TControl* child = Panel->Controls(i);
    const bool counts =
        dynamic_cast<classlib::TEdit*>(child) != nullptr || dynamic_cast<classlib::TComboBox*>(child) != nullptr;
    if (counts && child->Text().empty()) return false;
  }
  return true;
}

void RepaintsControls(TWinControl* Control) {
  if (Control == nullptr) return;
  for (int i = 0; i < Control->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(Control->Controls(i));
    if (child != nullptr && ControlIsReady(child)) child->Invalidate();
  }
}

void RepaintsGraphicControls(TWinControl* Control) {
  if (Control == nullptr) return;
  for (int i = 0; i < Control->ControlCount(); ++i) {
    TControl* child = Control->Controls(i);
    if (dynamic_cast<TWinControl*>(child) == nullptr && ControlIsReady(child)) child->Repaint();
  }
}

int GetCtrlRange(const TWinControl* Control, int Kind) {
  if (Control == nullptr || (Kind != 0 && Kind != 1)) return 0;
  int low = Kind == 0 ? Control->Width() : Control->Height();
  int high = 0;
  for (int i = 0; i < Control->ControlCount(); ++i) {
    const TControl* child = Control->Controls(i);
    low = std::min(low, Kind == 0 ? child->Left() : child->Top());
    high = std::max(high, Kind == 0 ? child->Left() + child->Width() : child->Top() + child->Height());
  }
  return high - low > 0 ? high - low : 0;
}

}  // namespace skin
