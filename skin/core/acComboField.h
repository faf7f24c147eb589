#pragma once
// A system combo box's text field beside a skinned drop-down button drawn on the left. A system box
// that lays itself out left to right whatever its extended styles say keeps its field on the left,
// where the field would paint over the skinned button and take its clicks: the field is kept at the
// mirrored place, and a click on the skinned button is aimed at the system's own button. A system box
// that lays itself out right to left keeps both where they belong already, and these change nothing.
// Win32 only.
#include <windows.h>

namespace skin {

// A placement of Field (a child of Box) that the system makes, mirrored when it would put the field
// left of the box's middle. A placement that keeps the place (SWP_NOMOVE) is left as it is.
void MirrorComboFieldPlacement(HWND Box, HWND Field, WINDOWPOS& Pos);

// Field moved to the mirrored place when RightOfButton and it stands left of the box's middle; moved
// back when not RightOfButton and it stands right of the middle while the system's own button
// stands on the right (only this module puts a field there then).
void PlaceComboField(HWND Box, HWND Field, bool RightOfButton);

// A click at Point (Box's client coordinates) inside SkinnedButton (client coordinates too) but
// outside the system's own button goes to the middle of the system's button. True when moved.
bool AimAtSystemComboButton(HWND Box, const RECT& SkinnedButton, LPARAM& Point);

}  // namespace skin
