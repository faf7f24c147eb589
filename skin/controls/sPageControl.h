#pragma once
// The skinned page control and its tab sheets. Win32 only.
//
// The page control paints the page area and the tab strip from the skin into its cache (the page
// area's section by tab position, its corner and border images, the active sheet's own section,
// the strip over the parent's background) and each tab into a bitmap of its own, the active tab
// last and two pixels larger so that it lies over its neighbours. Button and menu tabs
// (TacTabType) are never selected. Hovering repaints only the tabs whose state changes, straight
// onto the window. The strip's scroll arrows are skinned by the up-down handler once it is
// installed (skin/core/acSpinLink.h). Without a skin the common control draws itself.
//
// A tab sheet paints nothing of its own: its background is the part of the page
// control's cache under it, and it answers its children's background questions with that cache.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "classlib/ComCtrls.h"
#include "classlib/Menus.h"
#include "classlib/TypInfo.h"
#include "skin/controls/sControlTypes.h"
#include "skin/controls/sSpeedButton.h"
#include "skin/controls/sTabGeometry.h"
#include "skin/core/acSpinLink.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstTypes.h"

namespace skin {

// The skin section of a plain tab for a tab strip's style and position: BUTTON or TOOLBUTTON for
// button styles, else the skin's tab section of that side (page and tab controls alike).
int StandardTabSection(TsSkinManager* Manager, classlib::TTabStyle Style, classlib::TTabPosition Position);

class TsPageControl;

namespace detail {
// A section-name property: skin section names are plain ASCII, written as text in descriptions.
template <class T>
void SectionProperty(classlib::TClassDecl<T>& d, const wchar_t* Name, const std::string& (T::*Get)() const,
                     void (T::*Set)(const std::string&)) {
  d.String(
      Name,
      [Get](T* o) {
        const std::string& s = (o->*Get)();
        return std::wstring(s.begin(), s.end());
      },
      [Set](T* o, const std::wstring& v) {
        std::string s;
        for (wchar_t c : v) s += c < 128 ? static_cast<char>(c) : '?';
        (o->*Set)(s);
      });
}
}  // namespace detail

enum TacCloseAction { acaHide, acaFree };
using TacCloseBtnClick =
    std::function<void(classlib::TComponent* Sender, int TabIndex, bool& CanClose, TacCloseAction& Action)>;
using TacTabMouseEvent = std::function<void(classlib::TComponent* Sender, int TabIndex)>;
class TsTabSheet;
using TacTabChangingEvent = std::function<void(classlib::TObject* Sender, TsTabSheet* NewPage, bool& AllowChange)>;

// The sheet's published skin settings: the section its page area is painted with while active.
class TsTabSkinData : public classlib::TPersistent {
 public:
  std::wstring ClassName() const override { return L"TsTabSkinData"; }
  static void DeclareProperties(classlib::TClassDecl<TsTabSkinData>& d);
  bool CustomColor() const { return FCustomColor; }
  void SetCustomColor(bool Value) { FCustomColor = Value; }
  bool CustomFont() const { return FCustomFont; }
  void SetCustomFont(bool Value) { FCustomFont = Value; }
  const std::string& SkinSection() const { return FSkinSection; }
  void SetSkinSection(const std::string& Value) { FSkinSection = Value; }

 private:
  bool FCustomColor = false;
  bool FCustomFont = false;
  std::string FSkinSection;
};

class TsTabSheet;

// A flat close button for a page, "X" in a bold red font, whose click is meant to run its page
// control's CloseClick. With visual styles it shows the window frame's small close button; without
// them it paints as a skinned speed button. No page control makes one of its own.
class TsTabBtn : public TsSpeedButton {
 public:
  explicit TsTabBtn(classlib::TComponent* AOwner);
  std::wstring ClassName() const override { return L"TsTabBtn"; }
  TsTabSheet* Page = nullptr;

 protected:
  void Paint() override;
};

class TsTabSheet : public classlib::TTabSheet {
 public:
  explicit TsTabSheet(classlib::TComponent* AOwner);
  ~TsTabSheet() override;
  std::wstring ClassName() const override { return L"TsTabSheet"; }
  static void DeclareProperties(classlib::TClassDecl<TsTabSheet>& d);

  // The menu of a ttMenu tab; forgotten when it is freed.
  classlib::TPopupMenu* TabMenu() const { return FTabMenu; }
  void SetTabMenu(classlib::TPopupMenu* Value);
  const std::string& TabSkin() const { return FTabSkin; }
  void SetTabSkin(const std::string& Value);
  TacTabType TabType() const { return FTabType; }
  // A button or menu tab gets the section "SPEEDBUTTON" unless it has one; a plain tab drops it.
  void SetTabType(TacTabType Value);
  const std::string& ButtonSkin() const { return FButtonSkin; }
  void SetButtonSkin(const std::string& Value);
  bool UseCloseBtn() const { return FUseCloseBtn; }
  void SetUseCloseBtn(bool Value);
  TsTabSkinData* SkinData() const { return FCommonData.get(); }
  classlib::TNotifyEvent OnClickBtn;
  // The sheet's close button, when the program made one.
  TsTabBtn* Btn = nullptr;

  // The skinned page control it sits on, nullptr for none.
  TsPageControl* SkinnedPageControl() const;

 protected:
  void CreateParams(classlib::TCreateParams& Params) override;
  void WndProc(classlib::TMessage& Message) override;
  void Notification(classlib::TComponent* AComponent, classlib::TOperation Operation) override;

 private:
  bool PageControlSkinned() const;
  bool SkinCommand(classlib::TMessage& Message);
  void EraseFromCache(classlib::TMessage& Message);
  // The border ring, from the page control's cache; false when the plain sheet paints it.
  bool PaintBorder(classlib::TMessage& Message);
  void ChildCreated(classlib::TMessage& Message);

  classlib::TPopupMenu* FTabMenu = nullptr;
  std::string FTabSkin;
  TacTabType FTabType = ttTab;
  std::string FButtonSkin;
  bool FUseCloseBtn = true;
  std::unique_ptr<TsTabSkinData> FCommonData;
};

class TsPageControl : public classlib::TPageControl {
 public:
  explicit TsPageControl(classlib::TComponent* AOwner);
  ~TsPageControl() override;
  std::wstring ClassName() const override { return L"TsPageControl"; }
  static void DeclareProperties(classlib::TClassDecl<TsPageControl>& d);
  void AfterConstruction() override;

  TsCtrlSkinData* SkinData() const { return FCommonData.get(); }
  TacAnimatEvents AnimatEvents() const { return FAnimatEvents; }
  void SetAnimatEvents(TacAnimatEvents Value) { FAnimatEvents = Value; }
  bool ShowCloseBtns() const { return FShowCloseBtns; }
  void SetShowCloseBtns(bool Value);
  const std::string& CloseBtnSkin() const { return FCloseBtnSkin; }
  void SetCloseBtnSkin(const std::string& Value);
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool Value);
  bool RotateCaptions() const { return FRotateCaptions; }
  void SetRotateCaptions(bool Value);
  bool ActiveIsBold() const { return FActiveIsBold; }
  void SetActiveIsBold(bool Value);
  int TabPadding() const { return FTabPadding; }
  void SetTabPadding(int Value);
  // Whether the tab strip keeps its scroll arrows when the tabs overflow one line.
  bool ShowUpDown() const { return FShowUpDown; }
  void SetShowUpDown(bool Value);
  // Finds the strip's arrows after the window, its tabs or its images change and, while skinned,
  // has them painted from SpinSection; without ShowUpDown it destroys them.
  void CheckUpDown();
  // The strip's up-down child, nullptr while the tabs fit.
  HWND UpDownWnd() const { return upDown_; }
  // The handler skinning the arrows, nullptr while they keep the common control's look.
  const IacSpinHandler* SpinWnd() const { return FSpinWnd.get(); }
  // The section the arrows are to be skinned with: UPDOWNBTN, else BUTTON.
  std::string SpinSection() const;
  bool AccessibleDisabledPages() const { return FAccessibleDisabledPages; }
  void SetAccessibleDisabledPages(bool Value) { FAccessibleDisabledPages = Value; }

  TacCloseBtnClick OnCloseBtnClick;
  TacTabChangingEvent OnPageChanging;
  TacTabMouseEvent OnTabMouseEnter;
  TacTabMouseEvent OnTabMouseLeave;

  // The click of a TsTabBtn (Sender): its page closes as OnCloseBtnClick allows (freed, or its tab
  // hidden), the button is hidden and the page that was active stays active when it still exists.
  void CloseClick(classlib::TObject* Sender);

  // The active page typed as a skinned sheet (nullptr for none or a plain sheet).
  TsTabSheet* ActiveSheet() const;
  // A special page passes the choice on to CheckActiveTab's page.
  void SetActivePage(classlib::TTabSheet* Page) override;
  // Only an existing plain page; anything else is ignored.
  void SetActivePageIndex(int Index) override;
  // Selects the page of tab Value (its place among the visible tabs) unless that page is a button
  // or menu tab: such tabs are pressed, never selected. A value that names no tab goes on to the
  // page control's own setter.
  void SetTabIndex(int Value) override;
  // The index of the page whose tab has place TabIndex among the visible tabs, -1 for none.
  int PageIndexFromTabIndex(int TabIndex) const;
  // The page that becomes active in place of page PageIndex (button and menu tabs are skipped).
  classlib::TTabSheet* CheckActiveTab(int PageIndex) const;
  // A visible tab that is not ttTab (with MenuOnly, only ttMenu).
  bool IsSpecialTab(int PageIndex, bool MenuOnly) const;
  int VisibleTabsCount() const;
  // The page whose drawn tab holds the client point, -1 for none.
  int GetTabUnderMouse(TPoint P) const;
  // Whether the user may select the page: a plain page, enabled unless disabled pages are
  // accessible, and not refused by OnPageChanging.
  bool CanSelectPage(classlib::TTabSheet* Page);
  TacTabType TabTypeOf(int PageIndex) const;

  // Geometry in client coordinates.
  TRect TabsRect() const;
  TRect PageRect() const;
  TRect SkinTabRect(int TabIndex, bool Active) const;
  TacTabData InitTabContentData(classlib::TCanvas* Canvas, classlib::TTabSheet* Page, int State, const TRect& R);

  // Painting.
  void AcPaint(HDC DC);
  void DrawSkinTabs();
  void DrawSkinTab(int PageIndex, int State, HDC DC);
  void RepaintTab(int PageIndex, int State, HDC DC = nullptr);
  // The strip rendered anew into the cache (the parent's background, then the tabs) and copied to
  // DC with the first rows of the page area under it, where the active tab reaches.
  void RepaintTabs(HDC DC);
  virtual void PaintButton(HDC DC, const TRect& R, int State);
  // Where a 16-pixel close button starts across a side of Size pixels: 2 pixels before the centred
  // place, for the active tab as for any other.
  int BtnOffset(int Size, bool Active) const {
    static_cast<void>(Active);
    return (Size - 16) / 2 - 2;
  }
  // Without a skin the control paints itself: the visual style's pane and tabs, or without visual
  // styles the page area's raised edge and classic tabs.
  void StdPaint(HDC DC);
  void DrawStdTabs(HDC DC);
  void DrawStdTab(int PageIndex, int State, HDC DC);
  void UpdateBtnData();
  void BGChanged();

  // The page hovered (its tab hot), -1 for none.
  int CurItem() const { return FCurItem; }
  int BtnWidth = 15;
  int BtnHeight = 15;
  int BtnIndex = -1;
  std::string ChangedSkinSection;
  // The visible tabs at the last whole paint: a tab row of another length needs the whole control
  // painted again, one of the same length only its strip.
  int StoredVisiblePageCount = 0;

 protected:
  void Loaded() override;
  void WndProc(classlib::TMessage& Message) override;
  // The tab row was built anew: painted at once, the whole control when the number of tabs
  // changed, else the strip.
  void UpdateActivePage() override;
  // A control docking in goes onto the sheet made for it.
  void DoAddDockClient(classlib::TControl* Client, const TRect& ARect) override;

 private:
  bool Skinned() const;
  // A control docked in gets a sheet of its own (a control already on a page moves that page
  // last); a sheet whose control could not be placed is freed and the failure passes on.
  void DockClient(classlib::TMessage& Message);
  // A page change is shown as an animation by the manager (which then paints the control).
  bool AnimatesPageChange(bool Designing) const;
  bool SkinCommand(classlib::TMessage& Message);
  bool SkinnedMessage(classlib::TMessage& Message);
  // The page-change notifications, animated when the manager asks for it; false for other ones.
  bool PageChangeNotify(classlib::TMessage& M, bool Designing);
  void SetPadding(bool WithButtons);
  void MouseMoved(classlib::TMessage& Message);
  // The page area around the active page, from the cache, when the window frame is repainted;
  // true when the message is done with.
  bool PaintFrame(classlib::TMessage& Message);
  void DoubleClick(classlib::TMessage& Message);
  // A tab's accelerator that names a page the user may not select is swallowed here.
  bool RefusedAccel(classlib::TMessage& Message);
  void ControlListChanged(classlib::TMessage& Message);
  void MouseLeft(classlib::TMessage& Message);
  void MouseButton(classlib::TMessage& Message);
  void CloseTab(int PageIndex);
  // After a tab was closed: StillActive (the active page, when another page was closed) stays
  // active; otherwise the page now at Noted, the active page's former index, takes over.
  void ReselectAfterClose(classlib::TTabSheet* StillActive, int Noted);
  void DropTabMenu(int PageIndex);
  bool ArrowKey(classlib::TMessage& Message);
  // The state a tab shows when nothing happens to it: 2 for the active page, else 0.
  int RestState(int PageIndex) const;
  // Forgets the hovered and pressed close button; the tab whose button was hovered is shown at
  // rest again unless it is Repainted, the tab the caller repaints itself.
  void ForgetCloseBtn(int Repainted);
  void FillStripFromParent(const TCacheInfo& CI);
  void PaintPageArea(const TCacheInfo& CI);
  int TabSection(int PageIndex, bool Special) const;
  // Glyph, caption, focus frame, close button and arrow into a tab's bitmap.
  void PaintTabContent(classlib::TBitmap* Bmp, classlib::TTabSheet* Page, int State, TColor FontColor, bool Skinned);
  void PaintPlainCloseButton(HDC DC, const TRect& R, int State);
  class TStyle;
  // A tab's face in Bmp (R: its place on DC) by the visual style; false where styles are off.
  bool DrawStyledTab(classlib::TTabSheet* Page, int State, bool Special, const TRect& R, HDC DC, classlib::TBitmap* Bmp,
                     TColor& FontColour);
  void DrawClassicTab(classlib::TTabSheet* Page, int State, bool Special, const TRect& R, HDC DC,
                      classlib::TBitmap* Bmp, TColor& FontColour);
  // A tab's bitmap with the control's font, bold for the active page when asked.
  std::unique_ptr<classlib::TBitmap> TabBitmap(classlib::TTabSheet* Page, const TRect& R);
  classlib::TTabSheet* PageAt(int PageIndex) const;

  std::unique_ptr<TsCtrlSkinData> FCommonData;
  TacAnimatEvents FAnimatEvents = kDefaultAnimatEvents;
  bool FShowCloseBtns = false;
  std::string FCloseBtnSkin;
  bool FShowFocus = true;
  bool FRotateCaptions = false;
  bool FActiveIsBold = false;
  int FTabPadding = 0;
  bool FAccessibleDisabledPages = true;
  bool FShowUpDown = true;
  HWND upDown_ = nullptr;
  std::unique_ptr<IacSpinHandler> FSpinWnd;
  int FCurItem = -1;
  int FHoveredBtnIndex = -1;
  int FPressedBtnIndex = -1;
  int DroppedDownItem = -1;
  // The hot tab and close-button states the cache's strip was rendered with.
  std::array<int, 4> renderedHover_{-1, -1, -1, -1};
  bool CloseBtnPressed = false;
  bool updatingBtnData_ = false;
  // Set when WM_ERASEBKGND painted the control inside the paint cycle now running.
  bool erased_ = false;
  // Cleared by the destructor: code after a tab menu learns that a handler freed the control.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The sheet a docking control is being placed on.
  TsTabSheet* FNewDockSheet = nullptr;
};

// Frees Page (any page, the first included).
void DeletePage(classlib::TTabSheet* Page);

void RegisterPageControlClasses();

}  // namespace skin
