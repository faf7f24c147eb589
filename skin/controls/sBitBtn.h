#pragma once
// The skinned bitmap button: the class library's bitmap button (a glyph bitmap of state cells,
// Layout, Margin, Spacing, Kind) drawn from the skin, with an image of an image list as a second
// glyph source that wins over the bitmap. It keeps the push button's paint cycle (sButton.h) and
// states only where it differs:
//  - PrepareCache shifts a textured background with the pressed look, places glyph and caption
//    with CalcButtonLayout, draws the border image before them (DrawOverBorder) or over them, and
//    hands the finished cache to OnPaint;
//  - a changed Layout, Margin, Spacing or NumGlyphs, or a new glyph bitmap, renders anew.
// Win32 only.
#include <windows.h>

#include "classlib/Buttons.h"
#include "skin/controls/sPushButton.h"
#include "skin/core/sConstTypes.h"

namespace skin {

class TsBitBtn : public TacPushButton<classlib::TBitBtn> {
 public:
  explicit TsBitBtn(classlib::TComponent* AOwner);
  ~TsBitBtn() override;
  std::wstring ClassName() const override { return L"TsBitBtn"; }
  static void DeclareProperties(classlib::TClassDecl<TsBitBtn>& d);
  void AfterConstruction() override;
  void Invalidate() override;

  classlib::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(classlib::TAlignment Value);
  // Transparency of the glyph in the normal state, percent (clamped to 0..100).
  int Blend() const { return FBlend; }
  void SetBlend(int Value);
  TsDisabledGlyphKind DisabledGlyphKind() const { return FDisabledGlyphKind; }
  void SetDisabledGlyphKind(TsDisabledGlyphKind Value);
  void SetDisabledKind(TsDisabledKind Value);
  void SetDown(bool Value);
  // The glyph grey in the normal state.
  bool Grayed() const { return FGrayed; }
  void SetGrayed(bool Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  // The border image before glyph and caption (true) or over them (false).
  bool DrawOverBorder() const { return FDrawOverBorder; }
  void SetDrawOverBorder(bool Value);
  // Stored and streamed; it repaints but takes no part in the layout.
  int TextOffset() const { return FOffset; }
  void SetOffset(int Value);
  classlib::TAlignment TextAlignment() const { return FTextAlignment; }
  void SetTextAlignment(classlib::TAlignment Value);

  // Called with the finished cache, so that the application can draw over it.
  TBmpPaintEvent OnPaint;

  int CurrentState() override;
  // An image of the list is the glyph: the list is assigned and ImageIndex inside it.
  bool ImageListGlyph() const;
  int GlyphWidth() const;
  int GlyphHeight() const;
  // The glyph's rectangle from the last layout.
  TRect ImgRect();
  // The caption measured in the room the layout leaves it.
  TSize TextRectSize();
  // Places glyph and caption (GlyphPos, CaptionRect) for the current size and properties.
  void CalcLayout();
  TRect CaptionRect() const { return FCaptionRect; }
  void PrepareCache() override;
  // Also renders anew when the layout inputs the class library only invalidates for have changed.
  void OurPaintHandler(HDC DC) override;

 protected:
  void Loaded() override;
  void Dispatch(classlib::TMessage& Message) override;
  void SetButtonStyle(bool ADefault) override;
  void UpdateImages() override;
  // Also the image: the action list's images at the action's index.
  void ActionChange(classlib::TObject* Sender, bool CheckDefaults) override;
  // The caption and the focus frame onto Canvas (nullptr: the cache's canvas).
  void DrawCaption(classlib::TCanvas* Canvas);
  TacBtnGlyphSource BtnGlyphSource() override;
  // The unskinned look, into an owner-draw item's DC.
  void StdDrawItem(const DRAWITEMSTRUCT& Item);
  bool SkinCommand(classlib::TMessage& Message) override;
  bool SkinnedMessage(classlib::TMessage& Message) override;
  void AfterInherited(classlib::TMessage Message) override;

  TPoint GlyphPos;
  classlib::TButtonLayout OldLayout = classlib::blGlyphLeft;

 private:
  // What the layout was rendered for; any change renders anew.
  struct TLayoutInputs {
    int Margin = -1;
    int Spacing = 4;
    int NumGlyphs = 1;
    friend bool operator==(const TLayoutInputs&, const TLayoutInputs&) = default;
  };

  int BiDiFlags() const;
  void DrawBorder(classlib::TBitmap* Cache, const TCacheInfo& CI, int State, bool Filling);

  TLayoutInputs FOldInputs;
  TsDisabledGlyphKind FDisabledGlyphKind = kDefaultDisabledGlyphKind;
  bool FGrayed = false;
  int FBlend = 0;
  int FOffset = 0;
  bool FShowCaption = true;
  classlib::TAlignment FAlignment = classlib::taCenter;
  bool FDrawOverBorder = true;
  classlib::TAlignment FTextAlignment = classlib::taCenter;
  TRect FCaptionRect;
};

void RegisterBitBtnClasses();

}  // namespace skin
