#pragma once
// The handler of status bars that have no skinned counterpart (class-library TStatusBar controls
// and native "msctls_statusbar32" windows): the whole bar rendered into its cache from the section
// ("STATUSBAR" unless the creator names another), each part framed by the section's
// "STATUSPANELMASK" or, without that image, "DIVIDER" strips between the parts (none after the
// last), then the parts' texts in the section's font colour. Win32 only; GUI thread only.
#include <windows.h>

#include <string>

#include "classlib/ComCtrls.h"
#include "skin/windows/acMainWnd.h"

namespace skin {

class TacStatusBarWnd : public TacMainWnd {
 public:
  TacStatusBarWnd(HWND AHandle, TsCommonData* ASkinData, TsSkinManager* ASkinManager);
  void acWndProc(classlib::TMessage& Message) override;

  // The owner when it is a class-library status bar.
  classlib::TStatusBar* StatusBar = nullptr;

  int PartsCount() const;
  TRect PartRect(int Index) const;
  bool SimplePanel() const;
  // Simple mode: the window text; a class-library bar: its SimpleText without panels, else the
  // panel's Text; a native bar: the part's own text.
  std::wstring PartText(int Index) const;

  void PrepareCache();
  void PaintPanels();
  void DrawPanel(int Index, TRect R);
  void InternalDrawPanel(int Index, const std::wstring& Text, const TRect& R);
  void DoDrawText(const std::wstring& Text, TRect R, UINT Flags);
  // A panel of style psOwnerDraw of a class-library bar with OnDrawPanel: drawn by that handler on
  // the bar's canvas, bound to the cache; false for any other panel.
  bool DrawOwnerDrawnPanel(int Index, const TRect& R);
  // The cache onto DC (nullptr: a client DC of the window): from the client area's corner, or the
  // whole window onto a DC that holds it (WM_PRINT).
  void WMPaint(HDC DC, bool WholeWindow = false);
  void WMNCPaint(HDC DC);

 protected:
  // The client area's corner in window coordinates: inside the frame, if the bar has one.
  TPoint ClientOrigin() const;
  void Hook(bool Repaint) override;
};

}  // namespace skin
