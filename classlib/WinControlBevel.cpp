// A window's bevel: the room it takes from the client area and its drawing in the non-client
// area, on screen and into a printed image.
#include <windows.h>

#include <algorithm>

#include "classlib/Controls.h"
#include "classlib/WindowFrame.h"

namespace classlib {

namespace {

UINT InnerStyle(TBevelCut Cut) {
  switch (Cut) {
    case bvLowered: return BDR_SUNKENINNER;
    case bvRaised: return BDR_RAISEDINNER;
    default: return 0;
  }
}

UINT OuterStyle(TBevelCut Cut) {
  switch (Cut) {
    case bvLowered: return BDR_SUNKENOUTER;
    case bvRaised: return BDR_RAISEDOUTER;
    default: return 0;
  }
}

UINT KindFlags(TBevelKind Kind) {
  switch (Kind) {
    case bkSoft: return BF_SOFT;
    case bkFlat: return BF_FLAT;
    default: return 0;
  }
}

UINT EdgeFlags(TBevelEdges Edges) {
  return (Edges.Contains(beLeft) ? BF_LEFT : 0) | (Edges.Contains(beTop) ? BF_TOP : 0) |
         (Edges.Contains(beRight) ? BF_RIGHT : 0) | (Edges.Contains(beBottom) ? BF_BOTTOM : 0);
}

constexpr int kMaxBevelWidth = 32767;

}  // namespace

int TWinControl::BevelSize() const {
  if (FBevelKind == bkNone) return 0;
  return FBevelWidth * ((FBevelInner != bvNone ? 1 : 0) + (FBevelOuter != bvNone ? 1 : 0));
}

void TWinControl::ShrinkByBevel(RECT& Client) const {
  const int size = BevelSize();
  if (size == 0) return;
  if (FBevelEdges.Contains(beLeft)) Client.left += size;
  if (FBevelEdges.Contains(beTop)) Client.top += size;
  if (FBevelEdges.Contains(beRight)) Client.right -= size;
  if (FBevelEdges.Contains(beBottom)) Client.bottom -= size;
  // A window smaller than its frame keeps an empty client area, never an inverted one.
  Client.right = std::max(Client.right, Client.left);
  Client.bottom = std::max(Client.bottom, Client.top);
}

void TWinControl::PaintBevel(HDC WindowDC) {
  const int size = BevelSize();
  if (size == 0 || WindowDC == nullptr || FHandle == nullptr) return;
  const TRect inside = ClientRectInWindow(FHandle);
  const RECT client{inside.Left, inside.Top, inside.Right, inside.Bottom};
  RECT bevel = client;
  if (FBevelEdges.Contains(beLeft)) bevel.left -= size;
  if (FBevelEdges.Contains(beTop)) bevel.top -= size;
  if (FBevelEdges.Contains(beRight)) bevel.right += size;
  if (FBevelEdges.Contains(beBottom)) bevel.bottom += size;

  const int saved = SaveDC(WindowDC);
  ExcludeClipRect(WindowDC, client.left, client.top, client.right, client.bottom);
  // The room wider than the lines (a BevelWidth above 1, a bvSpace cut) shows the control's colour.
  FillRect(WindowDC, &bevel, FBrush.Handle());
  const UINT edge = InnerStyle(FBevelInner) | OuterStyle(FBevelOuter);
  const UINT flags = EdgeFlags(FBevelEdges) | KindFlags(FBevelKind) | (BevelIn3D() ? 0 : BF_MONO);
  if (edge != 0) DrawEdge(WindowDC, &bevel, edge, flags);
  RestoreDC(WindowDC, saved);
}

void TWinControl::FrameChanged() {
  if (FHandle == nullptr) return;
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetRingWidth(int& Ring, int Value) {
  Value = std::max(0, Value);
  if (Ring == Value) return;
  Ring = Value;
  FrameChanged();
  Realign();
}

void TWinControl::InsetByRing(RECT& Client, int Ring) {
  Client.left += Ring;
  Client.top += Ring;
  Client.right = std::max(Client.left, Client.right - Ring);
  Client.bottom = std::max(Client.top, Client.bottom - Ring);
}

void TWinControl::BevelChanged() {
  if (FHandle == nullptr) return;
  FrameChanged();
  RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

void TWinControl::SetBevelKind(TBevelKind Value) {
  if (FBevelKind == Value) return;
  FBevelKind = Value;
  BevelChanged();
}

void TWinControl::SetBevelInner(TBevelCut Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  BevelChanged();
}

void TWinControl::SetBevelOuter(TBevelCut Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  BevelChanged();
}

void TWinControl::SetBevelEdges(TBevelEdges Value) {
  if (FBevelEdges == Value) return;
  FBevelEdges = Value;
  BevelChanged();
}

void TWinControl::SetBevelWidth(int Value) {
  // No window is wider than a 16-bit coordinate: a larger width from a description only overflows.
  Value = std::clamp(Value, 1, kMaxBevelWidth);
  if (FBevelWidth == Value) return;
  FBevelWidth = Value;
  BevelChanged();
}

}  // namespace classlib
