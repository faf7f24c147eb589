// The portable build has no message box: the warning goes to the tool's standard error.
#include <cstdio>

#include "skin/core/acSkinPack.h"
#include "skin/core/acUtf8.h"

namespace skin::detail {

void WarnNotPacked(const std::wstring& Text) { std::fprintf(stderr, "%s\n", acWideToUtf8(Text).c_str()); }

}  // namespace skin::detail
