// What the move loop of a blended caption drag does in the drag tests: it takes three steps of the
// fade by hand (the timer stopped, so none comes from the clock), then moves the dragged window by
// (40, 30) as a user's drag would.
#pragma once

#include <windows.h>

#include <vector>

#include "skin/forms/acMoveAnim.h"

namespace skin::test {

inline void FadeThreeStepsAndMove(TacMoveTimer* Timer, std::vector<int>& Fade, HWND Dragged) {
  if (Timer != nullptr) {
    Timer->SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
      Fade.push_back(Timer->CurrentBlendValue);
      Timer->TimeHandler();
    }
  }
  RECT r{};
  GetWindowRect(Dragged, &r);
  SetWindowPos(Dragged, nullptr, r.left + 40, r.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace skin::test
