#pragma once
// What the skinned push button and the skinned bitmap button share over their class-library bases:
// the skin state, the running fade, the window region a border image cuts, the properties both
// publish alike and the stages of the window procedure (skin commands, the messages that change the
// look, focus, press and release, the space bar). Each kind renders its own cache, tells its own
// look state and handles the few messages it treats its own way by overriding a stage and passing
// the rest on. The paint cycle itself is described in sButton.h. Win32 only.
#include <windows.h>

#include <memory>

#include "classlib/Buttons.h"
#include "classlib/StdCtrls.h"
#include "skin/controls/Sthirdparty.h"
#include "skin/controls/sControlPaint.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstTypes.h"
#include "skin/core/sFade.h"

namespace skin {

// Where the two kinds part ways inside stages they otherwise share.
struct TPushButtonKind {
  // Coclass number the skin state reports.
  int COC = 0;
  // A lost focus asks the next paint to cut the window region again. No paint can show it: both
  // kinds set RegionChanged at construction and nothing clears it (every paint of a corner-cut
  // border cuts the region anew), so asking again changes nothing.
  bool NewRegionOnFocusLoss = false;
  // A release the button did not see pressed stops the fade and still reaches the class library.
  bool PassesStrayRelease = false;
};

template <class Base>
class TacPushButton : public Base, public IacGlyphButton {
 public:
  TacPushButton(classlib::TComponent* AOwner, const TPushButtonKind& Kind);

  TsCtrlSkinData* SkinData() const { return FCommonData.get(); }
  TacAnimatEvents AnimatEvents() const { return FAnimatEvents; }
  void SetAnimatEvents(TacAnimatEvents Value) { FAnimatEvents = Value; }
  TsDisabledKind DisabledKind() const { return FDisabledKind; }
  bool Down() const { return FDown; }
  int FocusMargin() const { return FFocusMargin; }
  void SetFocusMargin(int Value) { FFocusMargin = Value; }
  bool Reflected() const { return FReflected; }
  void SetReflected(bool Value) { ChangeLook(FReflected, Value); }
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool Value) { ChangeLook(FShowFocus, Value); }
  // The published WordWrap defaults to true here.
  bool WordWrap() const { return this->FWordWrap; }
  void SetWordWrap(bool Value) { classlib::TButtonControl::SetWordWrap(Value); }

  // The look: 0 normal, 1 hot, 2 pressed (before clamping to the section's states).
  virtual int CurrentState() = 0;
  virtual void PrepareCache() = 0;
  virtual void OurPaintHandler(HDC DC);

 protected:
  void WndProc(classlib::TMessage& Message) override;
  void DefaultHandler(classlib::TMessage& Message) override;
  void UpdateImageList() override { FCommonData->Invalidate(); }
  void MouseDown(classlib::TMouseButton Button, classlib::TShiftState Shift, int X, int Y) override;
  void MouseUp(classlib::TMouseButton Button, classlib::TShiftState Shift, int X, int Y) override;
  // A press that lost the mouse is over: a release after it is one the button never saw pressed.
  void PressCancelled() override;
  TsCommonData* GlyphSkinData() override { return FCommonData.get(); }

  // Stages of the window procedure; true when the message is done.
  virtual bool SkinCommand(classlib::TMessage& Message);
  virtual bool SkinnedMessage(classlib::TMessage& Message);
  // After the class library handled a message (Message holds its number and WParam only).
  virtual void AfterInherited(classlib::TMessage Message);
  // The pointer came or went while unskinned: FMouseAbove follows it, the face is repainted at
  // once, then OnMouseEnter or OnMouseLeave while enabled; false when a handler freed the button.
  bool UnskinnedHover(bool Entered);
  // The buttons fire OnMouseEnter and OnMouseLeave themselves, only while enabled: skinned before
  // their look changes, plain after the repaint.
  void MouseEnter() override {}
  void MouseLeave() override {}
  // The pointer came or went while skinned: the event, then the hot look or the plain one; false
  // when a handler freed the button.
  bool MouseHover(bool Entered);
  // OnMouseEnter or OnMouseLeave; false when the handler freed the button.
  bool FireHover(bool Entered);

  // A property of the look: set, and rendered anew when it changed.
  template <class T>
  void ChangeLook(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    FCommonData->Invalidate();
  }
  bool Skinned() const { return FCommonData != nullptr && FCommonData->Skinned(true); }
  bool Destroying() const { return this->ComponentState().Contains(classlib::csDestroying); }
  bool Designing() const { return this->ComponentState().Contains(classlib::csDesigning); }
  // CurrentState's answer, with the split button's menu dropped or not.
  int LookState(bool DroppedDown);
  // The section's border image when it is a valid image of the manager.
  const TsMaskData* BorderImage() const;
  void StopFade() { StopFading(FadeTimer, FCommonData.get()); }
  void RepaintNow() {
    if (this->HandleAllocated()) this->Repaint();
  }
  void DeleteHeldRegion() { detail::DeleteHeldRegion(FRegion); }
  void RemoveWindowRegion() {
    if (this->HandleAllocated()) SetWindowRgn(this->FHandle, nullptr, FALSE);
  }

  std::unique_ptr<TsCtrlSkinData> FCommonData;
  bool IsFocused = false;
  // A region built by PrepareCache and not yet handed to the window; kFirstPaintRegion before the
  // first paint.
  HRGN FRegion = kFirstPaintRegion;
  // The running fade, nullptr when none.
  TsFadeTimer* FadeTimer = nullptr;
  bool FMouseClicked = false;
  bool FDown = false;
  bool RegionChanged = true;
  int FFocusMargin = 1;
  TsDisabledKind FDisabledKind = kDefaultDisabledKind;
  TacAnimatEvents FAnimatEvents = kDefaultAnimatEvents;
  TRect LastRect;
  bool FShowFocus = true;
  bool FReflected = false;
  // Cleared by the destructor: code after a handler learns that it freed the button.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  void FocusGained(classlib::TMessage& Message);
  void FocusLost(classlib::TMessage& Message);

  // Set while a focus gain of this kind is handled: a nested gain leaves the redraw switch alone.
  static inline bool FocusChanging = false;

  const TPushButtonKind kind_;
};

extern template class TacPushButton<classlib::TButton>;
extern template class TacPushButton<classlib::TBitBtn>;

}  // namespace skin
