#pragma once
// The reading order of a control or menu: left to right, or right to left with the alignment
// mirrored, kept, or with only the reading order reversed.
#include "classlib/EnumInfo.h"

namespace classlib {

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
template <>
inline const TEnumInfo& EnumInfo<TBiDiMode>() {
  static const TEnumInfo i{L"TBiDiMode",
                           {L"bdLeftToRight", L"bdRightToLeft", L"bdRightToLeftNoAlign", L"bdRightToLeftReadingOnly"}};
  return i;
}

}  // namespace classlib
