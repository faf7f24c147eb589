#pragma once
// The skinned push button: a plain button, a command link (bold caption with a note below) or a
// split button (a strip at the right edge that drops a menu down). Its window is owner-drawn; with
// an active skin it renders itself into its skin state's cache and copies that to the screen,
// without one it draws a classic button. Win32 only.
//
// The paint cycle that skinned windowed controls follow (they state only where they differ):
//  - CurrentState: 2 pressed (pushed, Down, menu dropped), 1 hot (under the mouse, focused,
//    default), 0 normal; painting clamps it to the section's States - 1.
//  - PrepareCache renders the whole look into SkinData's cache: the parent's background where the
//    section is see-through, the section for the state, the border image (not in state 0 when its
//    DrawMode has bit 2; a CornerType 2 border also cuts a window region), hue and saturation,
//    glyph and caption, the disabled look; then BGChanged := false.
//  - OurPaintHandler(DC) serves WM_PAINT and WM_PRINT: idle while a window animation runs (except
//    into the print DC), while the parent updates or while a fade timer paints; it renders when
//    BGChanged (or the control was half hidden), hands a new region to the window, and copies the
//    cache once. A region it does not hand over is deleted, never dropped.
//  - A change of look (enter, leave, press, release, focus) sets BGChanged and either repaints at
//    once or fades from the old cache (DoChangePaint); the glow follows the hot look.
//  - WndProc layers: drop focus loss while destroying; answer the skin commands; unskinned, the
//    class library's button; skinned, the messages that change the look; then CommonWndProc and
//    the class library's handling.
#include <windows.h>

#include "classlib/StdCtrls.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/controls/sControlTypes.h"
#include "skin/controls/sPushButton.h"

namespace skin {

class TsButton : public TacPushButton<classlib::TButton> {
 public:
  explicit TsButton(classlib::TComponent* AOwner);
  ~TsButton() override;
  std::wstring ClassName() const override { return L"TsButton"; }
  static void DeclareProperties(classlib::TClassDecl<TsButton>& d);
  void AfterConstruction() override;

  void SetDisabledKind(TsDisabledKind Value);
  void SetDown(bool Value);
  int ContentMargin() const { return FContentMargin; }
  void SetContentMargin(int Value);
  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle Value);

  int CurrentState() override;
  // The image list entry for the current state.
  int GlyphIndex();
  bool GlyphExist() const;
  TRect GlyphRect();
  virtual TRect CaptionRect();
  void PrepareCache() override;

  bool Active = false;

 protected:
  void Loaded() override;
  void WndProc(classlib::TMessage& Message) override;
  void Dispatch(classlib::TMessage& Message) override;
  void CreateParams(classlib::TCreateParams& Params) override;
  void SetButtonStyle(bool ADefault) override;
  void UpdateImages() override;
  // The button takes the action's enabled state whatever its own was.
  void ActionChange(classlib::TObject* Sender, bool CheckDefaults) override;
  // Caption, focus frame and command-link note onto Canvas (nullptr: the cache's canvas).
  virtual void DrawCaption(classlib::TCanvas* Canvas);
  // The glyph hook: the image-list glyph into the cache.
  virtual void DrawGlyph(classlib::TCanvas* Canvas);
  // The image of the state (GlyphIndex) at GlyphRect; the disabled look comes from the whole
  // control's disabled kind, so the image itself is drawn as it is.
  TacBtnGlyphSource BtnGlyphSource() override;
  // The unskinned look, into an owner-draw item's DC.
  virtual void StdDrawItem(const DRAWITEMSTRUCT& Item);
  bool SkinnedMessage(classlib::TMessage& Message) override;
  void AfterInherited(classlib::TMessage Message) override;

  bool DroppedDown = false;

 private:
  TButtonGeometry Layout();
  void PressSplitStrip();
  bool InSplitStrip(int X, int Y) const;

  TButtonStyle FStyle = bsPushButton;
  int FContentMargin = 6;
};

void RegisterButtonClasses();

}  // namespace skin
