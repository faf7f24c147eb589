#pragma once
// The frame settings of a class-library edit, as the skinned edits measure their borders from them.
// Win32 only.
#include "classlib/StdCtrls.h"
#include "skin/controls/sEditBorders.h"

namespace skin {

inline TEditFrame EditFrameOf(const classlib::TCustomEdit& E) {
  TEditFrame f;
  f.BorderSingle = E.BorderStyle() == classlib::bsSingle;
  f.Ctl3D = E.Ctl3D();
  f.BevelKindNone = E.BevelKind() == classlib::bkNone;
  f.BevelInnerNone = E.BevelInner() == classlib::bvNone;
  f.BevelOuterNone = E.BevelOuter() == classlib::bvNone;
  return f;
}

}  // namespace skin
