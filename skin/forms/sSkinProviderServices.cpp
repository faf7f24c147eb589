// What other units ask of a form's provider: the menu line painted again, drawing held off and
// let go, the provider of a component's form, the main window announced to the skin editor, and
// the control adapter made, told and freed.
#include <windows.h>

#include "classlib/Frames.h"
#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/core/acScrollBarsLink.h"
#include "skin/core/acntRects.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/forms/acCtrlAdapter.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/windows/acSBUtils.h"
#include "skin/windows/acWndUnit.h"

namespace skin {

namespace {

constexpr WPARAM kEditorAnnounce = 3;
// The editor is asked this often before the announcement is given up.
constexpr int kEditorAttempts = 101;
constexpr UINT kEditorTimeoutMs = 500;

}  // namespace

const wchar_t* const acEditorTitle = L"Tarvisel Skin Editor";

void TsSkinProvider::AdapterCreate() {
  if (Designing() || !Skinned() || FAdapter != nullptr) return;
  FAdapter = std::make_unique<TacCtrlAdapter>(this);
  FAdapter->AddAllItems();
}

void TsSkinProvider::AdapterRemove() {
  if (Designing() || FAdapter == nullptr) return;
  SendToAdapter(classlib::TMessage{SM_ALPHACMD, AlphaCmd(ACMD_REMOVESKIN),
                                   reinterpret_cast<LPARAM>(FCommonData->GetSkinManager()), 0});
  // Freeing gives the controls their windows back, which may bring messages to the form: the
  // provider no longer names the adapter by then.
  std::unique_ptr<TacCtrlAdapter> doomed = std::move(FAdapter);
}

void TsSkinProvider::SendToAdapter(const classlib::TMessage& Message) {
  if (Designing() || FAdapter == nullptr) return;
  classlib::TMessage copy = Message;
  FAdapter->WndProc(copy);
}

void TsSkinProvider::RepaintMenu() {
  FCommonData->BGChanged = true;
  MenuChanged = true;
  FLinesCount = -1;
  if (Form != nullptr && Form->HandleAllocated()) SendMessageW(Form->Handle(), WM_NCPAINT, 0, 0);
}

bool TsSkinProvider::UpdateMenu() {
  if (fGlobalFlag || Form == nullptr || !Form->HandleAllocated() || Form->Menu() == nullptr ||
      Form->Menu()->Items()->Count() == 0)
    return false;
  fGlobalFlag = true;
  const classlib::TScopeExit done([]() noexcept { fGlobalFlag = false; });
  // The native bar holds each item's owner-draw state from when it was built; an MDI child's
  // items are on its parent's bar.
  Form->UpdateMenuBar();
  FLinesCount = -1;
  MenuChanged = true;
  FCommonData->BGChanged = true;
  return true;
}

void TsSkinProvider::RepaintMenuItem(classlib::TMenuItem* Item, const TRect& R, UINT State) {
  if (Item == nullptr || Form == nullptr || !Form->HandleAllocated() || !MenuPresent() || Form->Menu() == nullptr ||
      Item->GetParentMenu() != Form->Menu() || !Item->OnAdvancedDrawItem)
    return;
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0) return;
  const TPoint offset = MenuLineWindowOffset();
  const TRect inCache{R.Left + offset.X, R.Top + offset.Y, R.Right + offset.X, R.Bottom + offset.Y};
  Item->OnAdvancedDrawItem(Item, cache->Canvas(), inCache, State);
  const classlib::WindowDC dc(Form->Handle(), false);
  if (dc.get() == nullptr) return;
  BitBlt(dc.get(), R.Left, R.Top, WidthOf(R), HeightOf(R), cache->Canvas()->Handle(), inCache.Left, inCache.Top,
         SRCCOPY);
}

TPoint TsSkinProvider::MenuLineWindowOffset() {
  const TRect shadow = ShadowSize();
  return {DiffBorder(BorderForm.get()) + shadow.Left,
          DiffTitle(BorderForm.get()) + shadow.Top + (FSysExHeight ? 4 : 0)};
}

void TsSkinProvider::UpdateSysExHeight() {
  if (SkinManager() == nullptr || Form == nullptr || !Form->HandleAllocated()) return;
  const TsSkinData& sd = SkinManager()->Records().SkinData;
  FSysExHeight = BorderForm != nullptr && IsZoomed(Form->Handle()) &&
                 SysCaptHeight(Form) + 4 > (sd.ExMaxHeight != 0 ? sd.ExMaxHeight : sd.ExTitleHeight);
}

namespace {

void SetFormDrawing(TsSkinProvider* Provider, bool Permit) {
  if (Permit)
    Provider->SkinData()->EndUpdate();
  else
    Provider->SkinData()->BeginUpdate();
  if (Provider->Form != nullptr && Provider->Form->HandleAllocated())
    SendMessageW(Provider->Form->Handle(), WM_SETREDRAW, Permit ? 1 : 0, 0);
}

// The MDI parent's provider when Provider serves an MDI child and the parent draws its frame.
TsSkinProvider* MDIParentOf(TsSkinProvider* Provider) {
  if (Provider->Form == nullptr || Provider->Form->FormStyle() != classlib::fsMDIChild) return nullptr;
  if (MDISkinProvider == nullptr || MDISkinProvider == Provider || !MDISkinProvider->DrawNonClientArea())
    return nullptr;
  return MDISkinProvider;
}

}  // namespace

void ForbidDrawing(TsSkinProvider* Provider, bool MDIAlso) {
  if (Provider == nullptr) return;
  SetFormDrawing(Provider, false);
  if (MDIAlso)
    if (TsSkinProvider* parent = MDIParentOf(Provider)) SetFormDrawing(parent, false);
}

void PermitDrawing(TsSkinProvider* Provider, bool MDIAlso) {
  if (Provider == nullptr) return;
  SetFormDrawing(Provider, true);
  if (MDIAlso)
    if (TsSkinProvider* parent = MDIParentOf(Provider)) SetFormDrawing(parent, true);
}

void UpdateMainForm(bool Repaint) {
  TsSkinProvider* parent = MDISkinProvider;
  if (parent == nullptr || parent->Form == nullptr || !parent->Form->HandleAllocated()) return;
  const HWND frame = parent->Form->Handle();
  if (!parent->DrawNonClientArea()) {
    RedrawWindow(frame, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
    return;
  }
  TsCommonData* data = parent->SkinData();
  data->BeginUpdate();
  // The MDI icon item's update (RepaintMenu) is not called here: inside the update its frame paint
  // would draw nothing, and the marks it leaves are the ones set below.
  data->BGChanged = true;
  parent->FGlow1.reset();
  parent->FGlow2.reset();
  parent->MenuChanged = true;
  parent->FLinesCount = -1;
  data->EndUpdate();
  constexpr UINT kClientFlags = RDW_FRAME | RDW_ERASE | RDW_INTERNALPAINT | RDW_INVALIDATE;
  if (const HWND client = FindWindowExW(frame, nullptr, L"MDICLIENT", nullptr))
    RedrawWindow(client, nullptr, nullptr, Repaint ? kClientFlags | RDW_UPDATENOW : kClientFlags);
  RedrawWindow(frame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  if (Repaint && parent->BorderForm != nullptr) parent->BorderForm->UpdateExBordersPos(true, 255);
}

TsSkinProvider* GetSkinProvider(classlib::TComponent* Component) {
  for (classlib::TComponent* c = Component; c != nullptr; c = c->Owner())
    if (auto* form = dynamic_cast<classlib::TCustomForm*>(c)) {
      const LRESULT answer = form->Perform(SM_ALPHACMD, AlphaCmd(ACMD_GETPROVIDER), 0);
      return dynamic_cast<TsSkinProvider*>(reinterpret_cast<IacSkinProvider*>(answer));
    }
  return nullptr;
}

void SendHandleToEditor(HWND Handle) {
  if (!acPreviewNeeded || acPreviewHandle != nullptr || Handle == nullptr) return;
  if (classlib::TApplication::Existing() != nullptr)
    if (classlib::TCustomForm* main = classlib::Application->MainForm(); main != nullptr)
      if (!main->HandleAllocated() || main->Handle() != Handle) return;
  acPreviewHandle = Handle;
  acPreviewNeeded = false;
  for (int i = 0; i < kEditorAttempts; ++i) {
    const HWND editor = FindWindowW(nullptr, acEditorTitle);
    if (editor == nullptr) return;
    // An editor that does not answer in time is not waited for again.
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(editor, kEditorLink, kEditorAnnounce, reinterpret_cast<LPARAM>(Handle),
                            SMTO_ABORTIFHUNG | SMTO_NORMAL, kEditorTimeoutMs, &answer) == 0)
      return;
    if (answer == 1) return;
  }
}

void AttachFormScrollHandler(TsSkinProvider* Provider) {
  if (Provider == nullptr || Provider->ComponentState().Contains(classlib::csDestroying)) return;
  classlib::TCustomForm* form = Provider->Form;
  if (form == nullptr || !form->HandleAllocated() || !form->AutoScroll()) return;
  // Creating the handler sends the form messages that come back here.
  if ((Provider->FormState() & kFormScrollAttaching) != 0) return;
  Provider->SetFormState(kFormScrollAttaching, true);
  const classlib::TScopeExit clear([Provider] { Provider->SetFormState(kFormScrollAttaching, false); });
  if (Provider->Skinned()) {
    // The system's flat bars would draw over the skinned ones.
    if (Ac_UninitializeFlatSB != nullptr) Ac_UninitializeFlatSB(form->Handle());
    if (Provider->ListSW && Provider->ListSW->Destroyed) Provider->ListSW.reset();
    if (!Provider->ListSW)
      Provider->ListSW =
          TacMainWnd::Create<TacScrollWnd>(form->Handle(), Provider->SkinData(), Provider->SkinManager(), "", false);
    return;
  }
  Provider->ListSW.reset();
  if (ScrollBarsEngine().InitializeFlatSB != nullptr) ScrollBarsEngine().InitializeFlatSB(form->Handle());
}

namespace {

void VisitMenus(classlib::TComponent* Owner, TsSkinableMenus* Menus, bool Line, bool Popups) {
  for (int i = 0; i < Owner->ComponentCount(); ++i) {
    classlib::TComponent* c = Owner->Components(i);
    // A frame keeps the menus of its own part: they are the form's menus as much as any.
    if (auto* frame = dynamic_cast<classlib::TCustomFrame*>(c)) {
      VisitMenus(frame, Menus, Line, Popups);
    } else if (auto* main = dynamic_cast<classlib::TMainMenu*>(c)) {
      Menus->InitMenuLine(main, Line);
      classlib::TMenuItem* root = main->Items();
      for (int k = 0; root != nullptr && k < root->Count(); ++k) Menus->HookItem(root->Items(k), Popups);
    } else if (auto* popup = dynamic_cast<classlib::TPopupMenu*>(c)) {
      Menus->HookPopupMenu(popup, Popups);
    } else if (auto* item = dynamic_cast<classlib::TMenuItem*>(c)) {
      if (dynamic_cast<classlib::TMainMenu*>(item->GetParentMenu()) != nullptr)
        VisitMenus(item, Menus, Line, Popups);
      else
        Menus->HookItem(item, Popups);
    }
  }
}

}  // namespace

void TsSkinProvider::InitMenuItems(bool Active) {
  if (Designing() || Form == nullptr) return;
  TsSkinManager* manager = SkinManager();
  if (manager == nullptr || !manager->IsDefault()) return;
  TsSkinableMenus* menus = SkinableMenusOf(manager);
  if (menus == nullptr) return;
  VisitMenus(Form, menus, Active && FDrawNonClientArea, Active && manager->SkinnedPopups);
}

}  // namespace skin
