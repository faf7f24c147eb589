#pragma once
// Controls: the visual layer of the object model.
//
//   TControl         bounds, parent, visibility, text, font, colour, hints, pop-up menu, mouse.
//                    Every message goes through WindowProc, which by default is the control's own
//                    virtual WndProc; a window handler may save WindowProc, install its own method
//                    and put the saved one back. WndProc ends in Dispatch (the message handlers),
//                    which ends in DefaultHandler.
//   TWinControl      a real window, created on demand (CreateParams, CreateWnd, DestroyWnd,
//                    RecreateWnd); its DefaultHandler calls the window's original procedure. It
//                    reflects WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM... to the child
//                    window they come from as CN_* messages, and paints and hit-tests its
//                    windowless children.
//   TGraphicControl  windowless, painted by its parent on a canvas; SetBounds tells it of a move or
//                    size change with WM_WINDOWPOSCHANGED, as the system tells a window.
//   TCustomControl   a window of the library's own class that paints itself (Canvas, Paint).
//
// Window procedures never let a C++ exception escape into the system's frames: it goes to the
// application object, which shows it, and the message loop goes on.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/BiDiMode.h"
#include "classlib/Classes.h"
#include "classlib/EnumInfo.h"
#include "classlib/Graphics.h"
#include "classlib/Messages.h"
#include "classlib/Set.h"
#include "classlib/TypInfo.h"
#include "classlib/Types.h"
#include "classlib/WndMethod.h"

namespace classlib {

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TControl;

// What CM_DOCKCLIENT brings to a dock site (in its LParam): the control that docks and the
// rectangle it asks for, in screen coordinates.
struct TDockClientInfo {
  TControl* Control = nullptr;
  TRect DockRect;
};
class TCustomAction;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
template <>
inline const TEnumInfo& EnumInfo<TAlign>() {
  static const TEnumInfo i{L"TAlign",
                           {L"alNone", L"alTop", L"alBottom", L"alLeft", L"alRight", L"alClient", L"alCustom"}};
  return i;
}
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
template <>
inline const TEnumInfo& EnumInfo<TAnchorKind>() {
  static const TEnumInfo i{L"TAnchorKind", {L"akLeft", L"akTop", L"akRight", L"akBottom"}};
  return i;
}
using TAnchors = TSet<TAnchorKind>;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
template <>
inline const TEnumInfo& EnumInfo<TAlignment>() {
  static const TEnumInfo i{L"TAlignment", {L"taLeftJustify", L"taRightJustify", L"taCenter"}};
  return i;
}
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
template <>
inline const TEnumInfo& EnumInfo<TVerticalAlignment>() {
  static const TEnumInfo i{L"TVerticalAlignment", {L"taAlignTop", L"taAlignBottom", L"taVerticalCenter"}};
  return i;
}
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
template <>
inline const TEnumInfo& EnumInfo<TFormBorderStyle>() {
  static const TEnumInfo i{L"TFormBorderStyle",
                           {L"bsNone", L"bsSingle", L"bsSizeable", L"bsDialog", L"bsToolWindow", L"bsSizeToolWin"}};
  return i;
}
using TBorderStyle = TFormBorderStyle;  // controls use bsNone and bsSingle
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
template <>
inline const TEnumInfo& EnumInfo<TBevelCut>() {
  static const TEnumInfo i{L"TBevelCut", {L"bvNone", L"bvLowered", L"bvRaised", L"bvSpace"}};
  return i;
}
// How a window's bevel edge is drawn: none (no bevel), as tiles, softened, or as a flat line.
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
template <>
inline const TEnumInfo& EnumInfo<TBevelKind>() {
  static const TEnumInfo i{L"TBevelKind", {L"bkNone", L"bkTile", L"bkSoft", L"bkFlat"}};
  return i;
}
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
template <>
inline const TEnumInfo& EnumInfo<TBevelEdge>() {
  static const TEnumInfo i{L"TBevelEdge", {L"beLeft", L"beTop", L"beRight", L"beBottom"}};
  return i;
}
using TBevelEdges = TSet<TBevelEdge>;
inline constexpr TBevelEdges kAllBevelEdges{beLeft, beTop, beRight, beBottom};

enum TControlStyleItem {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
  csNeedsBorderPaint,
  csParentBackground,
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking,
  csRecreating,
  csAligning,
};
using TControlState = TSet<TControlStateItem>;

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = IDOK;
inline constexpr TModalResult mrCancel = IDCANCEL;
inline constexpr TModalResult mrAbort = IDABORT;
inline constexpr TModalResult mrRetry = IDRETRY;
inline constexpr TModalResult mrIgnore = IDIGNORE;
inline constexpr TModalResult mrYes = IDYES;
inline constexpr TModalResult mrNo = IDNO;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, wchar_t& Key)>;
// MousePos in client coordinates, (-1, -1) from the keyboard; Handled keeps the popup menu away.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// Dragging: manual (the application calls BeginDrag) or automatic (a left press starts it).
enum TDragMode { dmManual, dmAutomatic };
template <>
inline const TEnumInfo& EnumInfo<TDragMode>() {
  static const TEnumInfo i{L"TDragMode", {L"dmManual", L"dmAutomatic"}};
  return i;
}
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// Source is what is dragged: the dragged control, or the object its OnStartDrag handed out.
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
// Target is the control that took the drop, nullptr when none did.
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
using TStartDockEvent = TStartDragEvent;
using TEndDockEvent = TEndDragEvent;

// The shift state of a keyboard message's key data (and the current keyboard state).
TShiftState KeyDataToShiftState(LPARAM KeyData);
TShiftState KeysToShiftState(WPARAM Keys);

// A canvas over a control's device context outside WM_PAINT (inside it, the paint DC is used).
class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(class TControl* Control) : control_(Control) {}
  ~TControlCanvas() override;
  std::wstring ClassName() const override { return L"TControlCanvas"; }
  // Releases a DC that the canvas got for itself.
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  TControl* control_;
  HWND window_ = nullptr;
  HDC ownDC_ = nullptr;
};

// What dragging a control does: move it as a drag-and-drop source, or dock it.
enum TDragKind { dkDrag, dkDock };

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  std::wstring ClassName() const override { return L"TControl"; }
  static void DeclareProperties(TClassDecl<TControl>& d);

  // ---- messages ----
  // Every message first goes through WindowProc; a handler may replace it and later restore it.
  TWndMethod WindowProc;
  virtual void WndProc(TMessage& Message);
  // The control's message handlers; what none handles goes to DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);
  LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);

  // ---- nesting ----
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  // Docks the control into NewDockSite: the site hears of it (CM_DOCKCLIENT) and places it; what
  // the site raises while placing it passes on to the caller.
  // OnStartDock comes first; OnEndDock, once the site has placed the control, names the site and
  // the control's place in it.
  void ManualDock(TWinControl* NewDockSite);
  // The control goes into NewDockSite, which places it (DoAddDockClient).
  void Dock(TWinControl* NewDockSite, const TRect& ARect);
  // dkDock: dragging the control docks it into a site; a docked form is then a client of its site.
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }

  // ---- drag and drop ----
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  // Starts dragging the control (OnStartDrag): at once, or once the mouse has moved Threshold
  // pixels from where it is (a negative Threshold: the system's drag distance). The drag holds the
  // mouse until a button is released (a drop on the control under it, when that one accepts) or
  // the capture is lost (no drop); OnEndDrag ends it either way.
  void BeginDrag(bool Immediate, int Threshold = -1);
  // Ends this control's drag: with Drop on the control under the mouse when it accepts.
  void EndDrag(bool Drop);
  bool Dragging() const;
  // Source is dragged over the control at (X, Y) of its client area: OnDragOver decides; without a
  // handler the control takes nothing.
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  // Source is dropped on the control, which accepted it: OnDragDrop.
  virtual void DragDrop(TObject* Source, int X, int Y);

  // ---- geometry ----
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
  virtual TRect ClientRect() const;
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  virtual void SetClientSize(int AWidth, int AHeight);
  // Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value; }

  // ---- state ----
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to a showing window.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  // ---- text (Caption and Text are the same value: a window's text) ----
  std::wstring Caption() const { return GetText(); }
  void SetCaption(const std::wstring& Value) { SetText(Value); }
  std::wstring Text() const { return GetText(); }
  void SetText(const std::wstring& Value);

  // ---- appearance ----
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  const std::wstring& Hint() const { return FHint; }
  void SetHint(const std::wstring& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // The reading order; a change reaches the control as CM_BIDIMODECHANGED.
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  // Every mode but left to right reads from the right; only bdRightToLeft mirrors the layout too.
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
  // Right to left puts the vertical scroll bar at the left edge, unless only the reading changes.
  bool UseRightToLeftScrollBar() const { return FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign; }
  // The side the control's content keeps to; a mirrored layout moves a left-keeping one right.
  virtual TAlignment GetControlsAlignment() const { return taLeftJustify; }
  // The window styles that make the system and the skins read this control in its reading order.
  void AddBiDiModeExStyle(DWORD& ExStyle) const;
  // DrawText flags in this control's reading order: a mirrored layout swaps left and right (a
  // centred text stays), reading from the right adds DT_RTLREADING.
  UINT DrawTextBiDiModeFlags(UINT Flags) const;
  UINT DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? UINT(DT_RTLREADING) : 0u; }

  TControlStyle ControlStyle;
  TControlState ControlState;

  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // ---- painting ----
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // OnClick, or else the bound action's Execute.
  virtual void Click();
  virtual void DblClick();

  // ---- action ----
  // The action the control follows (caption, enabled state, hint, visibility) and runs when
  // clicked without an OnClick of its own; nullptr when none.
  TCustomAction* Action() const { return FAction; }
  void SetAction(TCustomAction* Value);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TContextPopupEvent OnContextPopup;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TStartDockEvent OnStartDock;
  TEndDockEvent OnEndDock;

 protected:
  virtual void DoStartDrag(TObject*& DragObject);
  virtual void DoEndDrag(TObject* Target, int X, int Y);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  // The left-button press ended without its release: the mouse capture went elsewhere or was
  // given up (WM_CAPTURECHANGED, WM_CANCELMODE) while the button was down. The control drops what
  // the press showed or started (a pressed look, a repeat, a drag) and fires nothing: no click, no
  // mouse-up, no command. Runs once for the press.
  virtual void PressCancelled() {}
  // The mouse came over the control or left it (CM_MOUSEENTER / CM_MOUSELEAVE for the control
  // itself): OnMouseEnter and OnMouseLeave. Controls that fire them in an order of their own
  // override these.
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void Resize();
  // An opaque control paints all of itself; one that is not lets its parent paint beneath it
  // first. Repaints.
  void SetOpaque(bool Value);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  // The action (Sender) changed, or the control was bound to it: the control takes its values;
  // with CheckDefaults (bound while a description is read) only where the control still has its
  // defaults.
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  // Reads and stores the text; a window returns its current window text.
  virtual std::wstring GetText() const { return FText; }
  virtual void StoreText(const std::wstring& Value) { FText = Value; }
  virtual void VisibleChanged();
  // The font object changed (not through ParentFont).
  virtual void FontChanged();
  void Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }
  // Parent's client rectangle changed from OldClient: anchored controls follow.
  void ParentResized(const TSize& OldClient, const TSize& NewClient);
  // Moves a windowless control: invalidates the old and the new place in the parent.
  virtual void UpdateBounds(int ALeft, int ATop, int AWidth, int AHeight);
  void RequestAlign();
  bool IsFontStored() const { return !FParentFont; }

  friend class TWinControl;
  friend class TApplication;
  friend class TCustomAction;
  friend struct TDragAccess;

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  std::wstring FText;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FFontSyncing = false;
  TColor FColor = clWindow;
  bool FParentColor = false;
  std::wstring FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TCursor FCursor = crDefault;
  TBiDiMode FBiDiMode = bdLeftToRight;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  TCustomAction* FAction = nullptr;
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;

 private:
  // A press ends what the focused control of each form around this one keeps open (a drop-down,
  // a popup): CM_CANCELMODE with this control as LParam.
  void SendCancelMode();
  void HandleMouseDown(TMessage& M, TMouseButton Button, bool Double);
  void HandleMouseUp(TMessage& M, TMouseButton Button);
  // The capture that served this control is gone: a left press still held ends (PressCancelled).
  // A release clears the held press before it gives the capture up, so it ends nothing here.
  void CaptureLost();
  void HandleContextMenu(TMessage& M);
};

struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  // The class registered for the library's own windows (WinClassName); a system class when
  // SystemClass is set (CreateSubClass).
  WNDCLASSW WindowClass{};
  std::wstring WinClassName;
  bool SystemClass = false;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  std::wstring ClassName() const override { return L"TWinControl"; }
  static void DeclareProperties(TClassDecl<TWinControl>& d);

  // ---- the window ----
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // Creates the window again (after a change of a creation-time style).
  void RecreateWnd();
  // The window's procedure before the library took it over: the system class's or DefWindowProcW.
  WNDPROC DefWndProc() const { return FDefWndProc; }
  void DefaultHandler(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

  // ---- children ----
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* Control) const;
  // The child controls owned by Root.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  // The children mirrored left to right inside the client area (their left and right alignment
  // and anchors exchanged too), with AllLevels also inside each child.
  virtual void FlipChildren(bool AllLevels);
  // The enabled (or, with AllowDisabled, any) visible windowless child at a client point.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  // Sends Message to every child until one answers non-zero.
  void Broadcast(TMessage& Message);
  void NotifyControls(UINT Msg);
  void PaintControls(HDC DC, TControl* First);
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  void Realign() { AlignControls(nullptr); }
  // With a window: the system measures its frame again (WM_NCCALCSIZE) and redraws it.
  void FrameChanged();
  bool Showing() const override { return FShowing; }

  // ---- focus and tab order ----
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  int TabOrder() const;
  void SetTabOrder(int Value);
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // Tab-order list of windowed children.
  std::vector<TWinControl*> TabList() const { return FTabList; }
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  TBrush* Brush() { return &FBrush; }

  // ---- double buffering ----
  // When set, a paint request is drawn whole into an off-screen bitmap (the background erased
  // there first) and reaches the window in one copy, and the system's erase of the window itself
  // paints nothing; an erase the library asks for (the DC in both WParam and LParam) still paints.
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }

  // ---- bevels ----
  // With a BevelKind other than bkNone the window's frame grows inwards by a bevel on each of
  // BevelEdges, taken from the client area: BevelWidth pixels for each of BevelOuter and BevelInner
  // that is not bvNone. The outer cut lies against the window's own border, the inner one against
  // the client area; bvSpace takes its room without a line.
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelEdges BevelEdges() const { return FBevelEdges; }
  void SetBevelEdges(TBevelEdges Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Invalidate() override;
  void Update() override;
  void Repaint() override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  virtual void CreateParams(TCreateParams& Params);
  // Params names a system window class (BUTTON, EDIT...) whose procedure the library subclasses.
  void CreateSubClass(TCreateParams& Params, const wchar_t* ClassName);
  void CreateHandle();
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  void DestroyHandle();
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  // Runs right after the window exists: descendants push state that lives in fields into it.
  virtual void InitializeWindow() {}
  // Before DestroyWnd: descendants read state that lives in the window back into fields.
  virtual void SaveWindowState() {}
  virtual void PaintWindow(HDC DC);
  void PaintHandler(TMessage& Message);
  virtual void AlignControls(TControl* AControl);
  virtual TRect AdjustClientRect() const { return ClientRect(); }
  // Sets Ring, the width of a band of the control's own between its frame and its client area (a
  // negative Value counts as 0); on a change the frame is measured again and the children placed
  // anew.
  void SetRingWidth(int& Ring, int Value);
  // Takes a ring of Ring pixels off the client rectangle WM_NCCALCSIZE proposes, never turning it
  // inside out.
  static void InsetByRing(RECT& Client, int Ring);
  void Loaded() override;
  std::wstring GetText() const override;
  void StoreText(const std::wstring& Value) override;
  void VisibleChanged() override;
  void FontChanged() override;
  void UpdateShowing();
  virtual void UpdateWindowShowing();
  bool IsControlMouseMsg(TMessage& Message);
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  virtual void KeyPress(wchar_t& Key);
  virtual void DoEnter();
  virtual void DoExit();
  virtual LRESULT ColorMessage(TMessage& Message);
  // Whether the bevel is drawn in two shades; a control without a 3D look draws it in one.
  virtual bool BevelIn3D() const { return true; }
  // WM_ERASEBKGND answered by filling the client area with the control's brush.
  void EraseWithBrush(TMessage& Message);
  // A docking control placed on this site: by default it becomes a child.
  virtual void DoAddDockClient(TControl* Client, const TRect& ARect);
  void UpdateBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // Takes the window's real rectangle into the bounds (after the system moved or sized it).
  void UpdateBoundsFromWindow();
  void Notification(TComponent* AComponent, TOperation Operation) override;

  friend class TControl;
  friend class TCustomForm;
  friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);
  friend void AttachWindow(TWinControl*, HWND);

  HWND FHandle = nullptr;
  WNDPROC FDefWndProc = nullptr;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  TBrush FBrush;
  bool FTabStop = false;
  int FTabOrderWanted = -1;
  bool FShowing = false;
  int FAlignLevel = 0;
  int FCtlID = 0;
  TSize FLastClientSize{};
  TBevelKind FBevelKind = bkNone;
  TBevelCut FBevelInner = bvRaised;
  TBevelCut FBevelOuter = bvLowered;
  TBevelEdges FBevelEdges = kAllBevelEdges;
  int FBevelWidth = 1;
  bool FDoubleBuffered = false;

 private:
  // The pixels a bevelled edge takes (0 without a bevel kind).
  int BevelSize() const;
  void BevelChanged();
  // Takes the bevel's room from the client rectangle that WM_NCCALCSIZE proposes.
  void ShrinkByBevel(RECT& Client) const;
  // Draws the bevel on a DC whose origin is the window's top-left corner.
  void PaintBevel(HDC WindowDC);
  void WindowDestroyed();
  void ApplyAlignAfterResize();
  void DoKeyMessage(TMessage& Message);
  // WM_PAINT without a DC, for a double-buffered control: drawn off-screen, copied once.
  void PaintBuffered(TMessage& Message);
  void CNKeyDown(TMessage& Message);
  void CNChar(TMessage& Message);
  bool ReflectToChild(TMessage& Message);
  void SortTabList();
};

// The drag and dock properties and events, for a class that publishes them.
template <class T>
void DeclareDragDockProperties(TClassDecl<T>& d) {
  d.Enum(L"DragMode", &T::DragMode, &T::SetDragMode, dmManual);
  d.Event(L"OnDragOver", &T::OnDragOver);
  d.Event(L"OnDragDrop", &T::OnDragDrop);
  d.Event(L"OnStartDrag", &T::OnStartDrag);
  d.Event(L"OnEndDrag", &T::OnEndDrag);
  d.Event(L"OnStartDock", &T::OnStartDock);
  d.Event(L"OnEndDock", &T::OnEndDock);
}

// The bevel's properties, for a class that publishes them.
template <class T>
void DeclareBevelProperties(TClassDecl<T>& d) {
  d.Enum(L"BevelKind", &T::BevelKind, &T::SetBevelKind, bkNone);
  d.Enum(L"BevelInner", &T::BevelInner, &T::SetBevelInner, bvRaised);
  d.Enum(L"BevelOuter", &T::BevelOuter, &T::SetBevelOuter, bvLowered);
  d.Set(L"BevelEdges", &T::BevelEdges, &T::SetBevelEdges, kAllBevelEdges);
  d.Integer(L"BevelWidth", &T::BevelWidth, &T::SetBevelWidth, 1);
}

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  std::wstring ClassName() const override { return L"TGraphicControl"; }
  TCanvas* Canvas() { return FCanvas.get(); }
  void Dispatch(TMessage& Message) override;

 protected:
  virtual void Paint() {}

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  std::wstring ClassName() const override { return L"TCustomControl"; }
  TCanvas* Canvas() { return FCanvas.get(); }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

// The control whose window Handle is (nullptr for a window the library did not create).
TWinControl* FindControl(HWND Handle);

// Whether the library's window Handle has this thread's keyboard focus. Such a window sees every
// focus change that touches it (WM_SETFOCUS; WM_KILLFOCUS, which names the window taking the
// focus), so the answer needs no question to the system: under Wine that is a round trip to the
// window server, and painting asks it for every control. For other windows ask GetFocus.
bool HasFocus(HWND Handle);

// What CM_HINTSHOW (LParam) lets a control change before its hint shows: the text and where it
// appears; a non-zero answer shows no hint.
struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint CursorPos;  // in HintControl's client coordinates
  TPoint HintPos;    // on the screen
  std::wstring HintStr;
};
// The library's control at a screen point, windowless children included.
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled);
// The form that holds Control (nullptr when it is not on a form).
TCustomForm* GetParentForm(const TControl* Control);
// The windowless control that holds the mouse capture, or the windowed one that does.
TControl* GetCaptureControl();

}  // namespace classlib
