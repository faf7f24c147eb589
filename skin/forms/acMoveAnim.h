#pragma once
// Blending while moving: while the user drags a skinned form or dialog by its caption it fades,
// step by step every 12 ms, to the manager's BlendOnMoving value; when the drag ends it has its
// own opacity again. With extended borders the border window, showing the whole window's picture,
// is what the user drags and what fades; the window itself waits transparent behind it and
// follows it when the drag ends. Win32 only.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "classlib/Bitmap.h"
#include "skin/core/acThdTimer.h"

namespace skin {

class TsSkinProvider;
class TacBorderForm;
class TacDialogWnd;

class TacMoveTimer : public TacThreadedTimer {
 public:
  TacMoveTimer(classlib::TComponent* AOwner, bool ChangeEvent) : TacThreadedTimer(AOwner, ChangeEvent) {}
  ~TacMoveTimer() override { KillTimer(); }
  std::wstring ClassName() const override { return L"TacMoveTimer"; }
  // Shows the current alpha (on the border window when it stands in for the window), then moves
  // it one step towards BlendValue.
  void TimeHandler() override;

  std::uint8_t BlendValue = 255;
  std::uint8_t CurrentBlendValue = 255;
  std::uint8_t BlendStep = 0;
  TsSkinProvider* SP = nullptr;
  TacDialogWnd* Dlg = nullptr;
  TacBorderForm* BorderForm = nullptr;
  HWND FormHandle = nullptr;
  // The whole window's picture the border window shows while it is dragged (nullptr without).
  std::unique_ptr<classlib::TBitmap> Image;

 private:
  // The owner's border form, while it is still the one the drag began with.
  TacBorderForm* LiveBorderForm() const;
};

// The alpha step of a fade from 255 to BlendValue over Time milliseconds: all at once below 13.
std::uint8_t MoveBlendStep(std::uint8_t BlendValue, int Time);

// The system's move loop on Wnd, started by the caption; tests put their own in place (nullptr
// gives the system's back).
using TacMoveLoop = void (*)(HWND Wnd);
void SetMoveLoop(TacMoveLoop Loop);

// Runs a whole caption drag of SP's form with blending and returns when it ended.
void StartBlendOnMoving(TsSkinProvider* SP);
// Ends blending: the form at its own opacity where the drag left it, the move timer gone.
void FinishBlendOnMoving(TsSkinProvider* SP);
// The same for a skinned dialog's caption drag: the fade goes a thirtieth of the way per step.
void StartBlendOnMovingDlg(TacDialogWnd* Dlg);
void FinishBlendOnMovingDlg(TacDialogWnd* Dlg);

}  // namespace skin
