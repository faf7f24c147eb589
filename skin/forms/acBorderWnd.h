#pragma once
// The extended-border window of a skinned form or standard dialog: a borderless layered window
// behind the owner's own, larger by the shadow, showing the frame the owner renders (its cache)
// with per-pixel alpha.
// Its region has a hole where the form's client area is, so the form shows through; over the frame
// it answers the mouse itself (hit codes, cursors, the hot title button, double-clicks on the
// title and the borders) and hands non-client mouse messages to the form; over the shadow the
// mouse falls through to whatever lies below. Win32 only.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/Forms.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acBorderGeometry.h"

namespace skin {

class TsSkinProvider;
class TacDialogWnd;
class TsCommonData;

// The WParam of a mouse message the border window passes on without a zone: the form asks the
// border window for it.
inline constexpr WPARAM kAskBorderWindow = static_cast<WPARAM>(-1);
// The tag of the border window, which keeps the engine's hands off it.
inline constexpr int acBorderWindowTag = -98;
// The extended styles of the border window, exactly.
inline constexpr LONG_PTR acBorderWindowExStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW;

class TacBorderWnd final : public TacBorderForm {
 public:
  explicit TacBorderWnd(TsSkinProvider* Owner);
  explicit TacBorderWnd(TacDialogWnd* Owner);
  ~TacBorderWnd() override;
  TacBorderWnd(const TacBorderWnd&) = delete;
  TacBorderWnd& operator=(const TacBorderWnd&) = delete;

  // TacBorderForm
  HWND OwnerHandle() const override;
  TsSkinManager* SkinManager() const override;
  int CaptionHeight(bool CheckSkin) const override;
  bool HasWindow() const override { return AForm != nullptr && AForm->HandleAllocated(); }
  void CreateWindowIfMissing() override;
  void FreeWindow() override;
  TacAnimForm ReleaseWindow() override;
  void UpdateExBordersPos(bool Redraw = true, int Blend = 255) override;
  // Sets the window's region (the region is the window's afterwards).
  void MakeRgn(int NewWidth, int NewHeight) override;
  void ShowInPlace(bool Topmost) override;
  std::unique_ptr<classlib::TBitmap> OwnerImage() override { return WholeImage(); }
  bool OwnerPosAtWindow(POINT& Pos) const override;
  bool WindowPosAtOwner(POINT& Pos) const override;
  TRect ClientHole() const override { return OwnerHandle() != nullptr ? Hole(0, 0) : TRect{}; }

  // The window's region for a new outer size of the form (0, 0: as it is); nullptr for the whole
  // window or without a window. The caller owns it.
  HRGN BuildRgn(int NewWidth, int NewHeight) const;
  // Sets the region again when a click over the shadow cut a hole in it.
  void UpdateRgn();
  // The frame zone under the screen point of a WM_NCHITTEST-like message (LParam); -1 for none.
  int Ex_WMNCHitTest(LPARAM ScreenPos) const;
  // Sets the cursor for the frame zone under the mouse; false over the shadow or the client area.
  bool Ex_WMSetCursor() const;
  // The mouse message's point lies on the shadow (the hot title button is cleared then).
  bool MouseAboveTheShadow(const classlib::TMessage& Message);
  void BorderProc(classlib::TMessage& Message);

  HWND Handle() const override { return HasWindow() ? AForm->Handle() : nullptr; }
  unsigned FormState() const;
  TRect ShadowSize() const;
  // The form's window inside the border window.
  int OffsetX() const;
  int OffsetY() const;

  // The owner: a form's provider or a dialog's frame handler; the other is nullptr.
  TsSkinProvider* sp = nullptr;
  TacDialogWnd* Dlg = nullptr;
  TsCommonData* SkinData;
  bool acInMouseMsg = false;
  bool ResetRgn = false;
  HWND ParentHandle = nullptr;
  classlib::TForm* AForm = nullptr;  // owned
  classlib::TWndMethod OldBorderProc;

 private:
  bool Layered() const;
  // A caption press on the frame drags the form blended.
  bool BlendsOnMoving() const;
  // What differs between the two owners.
  int OwnerOffsetX() const;
  int OwnerOffsetY() const;
  void PaintOwner();
  void SetOwnerHotHT(int Code);
  // The mouse has left the frame: no title button stays hot or pressed.
  void EndOwnerPress();
  void KillOwnerAnimations();
  // Nothing is placed for the owner now (it is busy, hidden or going); may free the window.
  bool OwnerBlocksUpdate();
  // The window the border window goes behind (HWND_TOPMOST, HWND_TOP or the owner's); nullptr for
  // a dialog that is not topmost, whose partner depends on its state.
  HWND ZOrderPartner(HWND Owner);
  // The whole window's picture while the border window stands in for it (nullptr: use the cache).
  std::unique_ptr<classlib::TBitmap> WholeImage();
  TRect Hole(int NewWidth, int NewHeight) const;
  // The title button under P (border-window coordinates): its hit code, or 0 for none.
  int TitleButtonHit(TPoint P) const;
  // A click through the shadow leaves a modal owner's frame whole.
  bool OwnerIsModal() const;
  TSize WindowSize() const;
  TacBorderHitInput HitInput() const;
  void SetRegion(HRGN Region) const;
  void SetBlur(int Width, int Height, const classlib::TBitmap* Image) const;
  void StretchOnDoubleClick(int HitCode);
  void HideHandOver(classlib::TMessage& Message);
};

// Keeps the alpha of the rows [Top, Bottom) of a 32-bit picture while GDI draws text or icons into
// them (GDI leaves alpha 0 wherever it draws, which the border window would show as holes) and
// gives it back when it goes. Does nothing unless Keep.
class TacAlphaKeeper {
 public:
  TacAlphaKeeper(classlib::TBitmap* Bmp, int Top, int Bottom, bool Keep);
  ~TacAlphaKeeper();
  TacAlphaKeeper(const TacAlphaKeeper&) = delete;
  TacAlphaKeeper& operator=(const TacAlphaKeeper&) = delete;

 private:
  classlib::TBitmap* bmp_ = nullptr;
  int top_ = 0, bottom_ = 0;
  std::vector<std::uint8_t> alpha_;
};

// The shadow drawn into the margins of the provider's rendered frame from the manager's shadow
// template (active or inactive), and the frame's transparent corner pixels filled from it; the
// border window's ShadowTemplate is set to the template used; the template's corners reach Reach
// pixels into the frame. The top corners follow the title's border image (TitleBorderIndex) when
// there is one. Nothing without extended borders.
void PaintExBorderShadow(TacBorderForm* Border, TsSkinManager* Manager, bool Active, int BorderIndex,
                         int TitleBorderIndex, classlib::TBitmap* Cache, int Reach);

// The skin draws the whole frame of a bordered window from its extended border image (its
// BORDERMODE 1): no title section, the image over frame and shadow.
bool ExBorderMode(const TacBorderForm* Border, const TsSkinManager* Manager);
// ExBorderMode's frame: the image's active or inactive cell nine-sliced over the whole cache with
// corners Corners, its sides only Edges thick between them, tiled or stretched as the image says;
// the border window's ShadowTemplate is set to the cell used. Nothing without the image.
void PaintExBorderFrame(TacBorderForm* Border, TsSkinManager* Manager, bool Active, const TRect& Corners,
                        const TRect& Edges, classlib::TBitmap* Cache);

// The border window for a provider's form (what the provider makes when extended borders start).
std::unique_ptr<TacBorderForm> MakeProviderBorderForm(TsSkinProvider* Provider);
// The border window for a standard dialog's frame handler.
std::unique_ptr<TacBorderForm> MakeDialogBorderForm(TacDialogWnd* Dialog);

}  // namespace skin
