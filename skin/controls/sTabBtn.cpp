// The flat close button of a page and the page control's handler of its click.
#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "classlib/ScopeExit.h"
#include "skin/controls/sPageControl.h"

namespace skin {

TsTabBtn::TsTabBtn(classlib::TComponent* AOwner) : TsSpeedButton(AOwner) {
  SetFlat(true);
  SetCaption(L"X");
  Font()->SetStyle(classlib::TFontStyles{classlib::fsBold});
  Font()->SetColor(classlib::clRed);
}

void TsTabBtn::Paint() {
  const HTHEME theme =
      Parent() != nullptr && IsAppThemed() ? OpenThemeData(Parent()->Handle(), L"WINDOW") : nullptr;
  if (theme == nullptr) {
    TsSpeedButton::Paint();
    return;
  }
  const classlib::TScopeExit close([theme] { CloseThemeData(theme); });
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(TRect{0, 0, Width(), Height()});
  const int state = State() == classlib::bsDown || State() == classlib::bsExclusive ? CBS_PUSHED
                    : MouseInControl()                                              ? CBS_HOT
                                                                                    : CBS_NORMAL;
  RECT r{0, 0, Width(), Height()};
  DrawThemeBackground(theme, Canvas()->Handle(), WP_SMALLCLOSEBUTTON, state, &r, nullptr);
}

void TsPageControl::CloseClick(classlib::TObject* Sender) {
  auto* btn = dynamic_cast<TsTabBtn*>(Sender);
  if (btn == nullptr || btn->Page == nullptr || btn->Page->PageControl() != this) return;
  bool canClose = true;
  TacCloseAction action = acaFree;
  if (OnCloseBtnClick) OnCloseBtnClick(this, btn->Page->TabIndex(), canClose, action);
  if (!canClose) return;
  const int noted = ActivePageIndex();
  classlib::TTabSheet* const active = ActivePage();
  // Hidden first: a button placed on its page goes with the page.
  btn->SetVisible(false);
  TsTabSheet* page = btn->Page;
  const bool closingActive = page == active;
  if (action == acaFree) {
    btn->Page = nullptr;
    if (page->Btn == btn) page->Btn = nullptr;
    classlib::Free(page);
  } else {
    page->SetTabVisible(false);
  }
  ReselectAfterClose(closingActive ? nullptr : active, noted);
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace skin
