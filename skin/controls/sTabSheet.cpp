// The skinned page control's sheets: the page control's cache as their background, its answers
// to their children's skin questions, and the per-page tab settings.
#include <algorithm>

#include "classlib/Forms.h"
#include "classlib/Messages.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sPageControl.h"
#include "skin/core/acApplicationAnswer.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sGraphUtilsWin32.h"

namespace skin {

using detail::HasState;

using classlib::TMessage;

namespace {

void Redraw(classlib::TWinControl* c) {
  if (c->HandleAllocated()) RedrawWindow(c->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

}  // namespace

void TsTabSkinData::DeclareProperties(classlib::TClassDecl<TsTabSkinData>& d) {
  d.Bool(L"CustomColor", &TsTabSkinData::CustomColor, &TsTabSkinData::SetCustomColor, false);
  d.Bool(L"CustomFont", &TsTabSkinData::CustomFont, &TsTabSkinData::SetCustomFont, false);
  detail::SectionProperty(d, L"SkinSection", &TsTabSkinData::SkinSection, &TsTabSkinData::SetSkinSection);
}

TsTabSheet::TsTabSheet(classlib::TComponent* AOwner)
    : classlib::TTabSheet(AOwner), FCommonData(std::make_unique<TsTabSkinData>()) {}

TsTabSheet::~TsTabSheet() = default;

void TsTabSheet::DeclareProperties(classlib::TClassDecl<TsTabSheet>& d) {
  d.Component<classlib::TPopupMenu>(L"TabMenu", &TsTabSheet::TabMenu, &TsTabSheet::SetTabMenu);
  detail::SectionProperty(d, L"TabSkin", &TsTabSheet::TabSkin, &TsTabSheet::SetTabSkin);
  d.Enum(L"TabType", &TsTabSheet::TabType, &TsTabSheet::SetTabType, ttTab);
  detail::SectionProperty(d, L"ButtonSkin", &TsTabSheet::ButtonSkin, &TsTabSheet::SetButtonSkin);
  d.Bool(L"UseCloseBtn", &TsTabSheet::UseCloseBtn, &TsTabSheet::SetUseCloseBtn, true);
  d.Object(L"SkinData", &TsTabSheet::SkinData);
  d.Event(L"OnClickBtn", &TsTabSheet::OnClickBtn);
}

TsPageControl* TsTabSheet::SkinnedPageControl() const { return dynamic_cast<TsPageControl*>(PageControl()); }

bool TsTabSheet::PageControlSkinned() const {
  TsPageControl* pc = SkinnedPageControl();
  return pc != nullptr && pc->SkinData() != nullptr && pc->SkinData()->Skinned(true);
}

void TsTabSheet::SetTabSkin(const std::string& Value) {
  if (FTabSkin == Value) return;
  FTabSkin = Value;
  TsPageControl* pc = SkinnedPageControl();
  if (pc != nullptr && !HasState(pc, classlib::csLoading) && Visible()) {
    pc->BGChanged();
    Redraw(pc);
  }
}

void TsTabSheet::SetTabMenu(classlib::TPopupMenu* Value) {
  if (FTabMenu == Value) return;
  if (FTabMenu != nullptr) FTabMenu->RemoveFreeNotification(this);
  FTabMenu = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TsTabSheet::Notification(classlib::TComponent* AComponent, classlib::TOperation Operation) {
  classlib::TTabSheet::Notification(AComponent, Operation);
  if (Operation == classlib::opRemove && AComponent == FTabMenu) FTabMenu = nullptr;
}

void TsTabSheet::SetButtonSkin(const std::string& Value) {
  if (FButtonSkin == Value) return;
  FButtonSkin = Value;
  if (TsPageControl* pc = SkinnedPageControl()) pc->SkinData()->Invalidate();
}

void TsTabSheet::SetUseCloseBtn(bool Value) {
  if (FUseCloseBtn == Value) return;
  FUseCloseBtn = Value;
  TsPageControl* pc = SkinnedPageControl();
  if (pc != nullptr && !HasState(pc, classlib::csLoading))
    pc->RepaintTab(PageIndex(), pc->ActivePage() == this ? 2 : 0);
}

void TsTabSheet::SetTabType(TacTabType Value) {
  if (FTabType == Value) return;
  FTabType = Value;
  if (Value == ttTab)
    FTabSkin.clear();
  else if (FTabSkin.empty())
    FTabSkin = "SPEEDBUTTON";
  TsPageControl* pc = SkinnedPageControl();
  if (pc == nullptr) return;
  pc->UpdateBtnData();
  Perform(classlib::CM_TEXTCHANGED);
  if (pc->ActivePage() != nullptr) pc->SetActivePage(pc->CheckActiveTab(pc->ActivePage()->PageIndex()));
}

void TsTabSheet::CreateParams(classlib::TCreateParams& Params) {
  classlib::TTabSheet::CreateParams(Params);
  Params.WindowClass.style &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

bool TsTabSheet::SkinCommand(TMessage& M) {
  TsPageControl* pc = SkinnedPageControl();
  TsCommonData* data = pc->SkinData();
  TsSkinManager* sm = data->GetSkinManager();
  const bool skinned = PageControlSkinned();
  const bool own = M.LParam != 0 && M.LParam == reinterpret_cast<LPARAM>(sm);
  switch (CommandOf(M.WParam)) {
    case ACMD_NEWSKIN: AlphaBroadCast(this, M); return false;
    case ACMD_REMOVESKIN:
      if (own) Redraw(this);
      AlphaBroadCast(this, M);
      return false;
    case ACMD_REFRESH:
      if (own && Visible()) Redraw(this);
      AlphaBroadCast(this, M);
      return false;
    case ACMD_PARENTUPDATED:
      if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
      SetParentUpdated(this);
      return true;
    case ACMD_ISSKINNED: M.Result = 1; return true;
    case ACMD_ISBUSY:
      if (!skinned) return false;
      M.Result = data->Updating() ? 1 : 0;
      return true;
    case ACMD_DEPENDSONPARENT: {
      if (!skinned) return false;
      // A graded or textured page control shows a different part of itself behind each place.
      bool textured = false;
      if (sm != nullptr && sm->IsValidSkinIndex(data->SkinIndex)) {
        const TsGeneralData& g = sm->Records().gd[std::size_t(data->SkinIndex)];
        textured = g.GradientPercent > 0 || g.ImagePercent > 0;
      }
      M.Result = textured || data->RepaintIfMoved() ? 1 : 0;
      return true;
    }
    case ACMD_GETCOLOR:
      if (!skinned) return false;
      M.Result = SendAMessage(pc, ACMD_GETCOLOR);
      return true;
    case ACMD_GETSKININDEX: {
      if (M.LParam == 0) return false;
      const int index = FCommonData->SkinSection().empty() ? -1 : sm->GetSkinIndex(FCommonData->SkinSection());
      *reinterpret_cast<std::int32_t*>(M.LParam) = index >= 0 ? index : data->SkinIndex;
      return true;
    }
    case ACMD_GETBGINFO: {
      if (!skinned || M.LParam == 0) return false;
      auto& info = *reinterpret_cast<TacBGInfo*>(M.LParam);
      const bool pleaseDraw = info.PleaseDraw;
      if (!FCommonData->SkinSection().empty()) {
        info.BgType = TacBGType::btCache;
        info.Bmp = data->CacheBmp();
        info.Offset = TPoint{0, 0};
      } else {
        InitBGInfo(data, info, 0);
      }
      // The children sit inside the sheet's border: their background starts at its client
      // area's place in the cache.
      if (info.BgType == TacBGType::btCache && !pleaseDraw) {
        info.Offset.X += Left() + BorderWidth();
        info.Offset.Y += Top() + BorderWidth();
      }
      return true;
    }
    case ACMD_SKINSTATE:
      if (M.LParam == 1) {
        for (int i = 0; i < ControlCount(); ++i) SendAMessage(Controls(i), ACMD_SKINSTATE, 1);
      } else {
        M.Result = data->CtrlSkinState;
      }
      return true;
    case ACMD_GETAPPLICATION:
      M.Result = ApplicationAnswer();
      return true;
    default: return false;
  }
}

void TsTabSheet::EraseFromCache(TMessage& M) {
  TsPageControl* pc = SkinnedPageControl();
  TsCommonData* data = pc->SkinData();
  const HDC dc = reinterpret_cast<HDC>(M.WParam);
  M.Result = 1;
  if (dc == nullptr) return;
  data->SetUpdating(data->Updating());
  // While the page control prints, only its print DC is served.
  if ((data->CtrlSkinState & kPrinting) != 0 && dc != data->PrintDC) return;
  if (data->Updating()) return;
  classlib::TBitmap* cache = data->CacheBmp();
  if (cache == nullptr || cache->Width() < pc->Width() || cache->Height() < pc->Height()) return;
  const int x = Left() + BorderWidth(), y = Top() + BorderWidth();
  const int w = ClientWidth(), h = ClientHeight();
  CopyWinControlCache(this, data, TRect{x, y, x + w, y + h}, TRect{0, 0, w, h}, dc, false);
  skin::PaintControls(dc, this, true, TPoint{0, 0});
}

bool TsTabSheet::PaintBorder(TMessage& M) {
  TsPageControl* pc = SkinnedPageControl();
  M.Result = 1;
  if (HasState(this, classlib::csDestroying) || BorderWidth() <= 0 || !Showing() || InAnimationProcess) return true;
  if (!PageControlSkinned() || HasState(pc, classlib::csDestroying)) return false;
  TsCommonData* data = pc->SkinData();
  data->SetUpdating(data->Updating());
  if (data->Updating()) return true;
  classlib::TBitmap* cache = data->CacheBmp();
  if (cache == nullptr || cache->Width() < pc->Width() || cache->Height() < pc->Height()) return true;
  const bool printing = (data->CtrlSkinState & kPrinting) != 0 && data->PrintDC != nullptr;
  const HDC dc = printing ? data->PrintDC : GetWindowDC(Handle());
  if (dc == nullptr) return true;
  const classlib::TScopeExit release([&] {
    if (!printing) ReleaseDC(Handle(), dc);
  });
  BitBltBorder(dc, 0, 0, Width(), Height(), cache->Canvas()->Handle(), Left(), Top(), BorderWidth());
  return true;
}

void TsTabSheet::ChildCreated(TMessage& M) {
  classlib::TTabSheet::WndProc(M);
  AddToAdapter(this);
  // The new window learns whether this sheet keeps a cache for it.
  SendAMessage(reinterpret_cast<HWND>(M.LParam), ACMD_SKINSTATE, 1);
}

void TsTabSheet::WndProc(TMessage& M) {
  TsPageControl* pc = SkinnedPageControl();
  if (pc == nullptr || pc->SkinData() == nullptr) {
    classlib::TTabSheet::WndProc(M);
    return;
  }
  if (M.Msg == SM_ALPHACMD && SkinCommand(M)) return;
  const bool usable =
      PageControlSkinned() && !HasState(this, classlib::csDestroying) && !HasState(pc, classlib::csDestroying);
  if (usable) {
    switch (M.Msg) {
      case WM_ERASEBKGND:
        if (Showing()) {
          EraseFromCache(M);
          return;
        }
        break;
      case WM_PAINT:
        if (Visible()) {
          // The look arrives through WM_ERASEBKGND, from the page control's cache.
          InvalidateRect(Handle(), nullptr, TRUE);
          PAINTSTRUCT ps{};
          BeginPaint(Handle(), &ps);
          EndPaint(Handle(), &ps);
          M.Result = 0;
          return;
        }
        break;
      case WM_PRINT:
        EraseFromCache(M);
        M.Result = 0;
        return;
      case WM_MOUSEMOVE:
        if (TsSkinManager* sm = DefaultManager(); sm != nullptr) sm->SetActiveControl(Handle());
        break;
      case classlib::CM_TEXTCHANGED: pc->BGChanged(); break;
      case WM_PARENTNOTIFY:
        if (LOWORD(M.WParam) == WM_CREATE && !HasState(this, classlib::csDesigning) &&
            !HasState(this, classlib::csLoading)) {
          ChildCreated(M);
          return;
        }
        break;
      default: break;
    }
  }
  if (M.Msg == WM_NCPAINT && PaintBorder(M)) return;
  const unsigned msg = M.Msg;
  classlib::TTabSheet::WndProc(M);
  switch (msg) {
    case classlib::CM_VISIBLECHANGED:
      // A hidden page's controls give their caches back.
      if (ac_OptimizeMemory && !Visible() && !HasState(this, classlib::csDestroying))
        for (int i = 0; i < ControlCount(); ++i)
          if (auto* child = dynamic_cast<classlib::TWinControl*>(Controls(i)); child != nullptr && child->HandleAllocated())
            SendAMessage(child, ACMD_CLEARCACHE);
      break;
    case classlib::CM_ENABLEDCHANGED:
      if (!HasState(this, classlib::csDestroying) && !HasState(this, classlib::csLoading)) {
        pc->BGChanged();
        Redraw(pc);
      }
      break;
    default: break;
  }
}

}  // namespace skin
