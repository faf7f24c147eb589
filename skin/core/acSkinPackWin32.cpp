#include "skin/core/acSkinPack.h"

#include "skin/core/acntMessagesWin32.h"

namespace skin::detail {

void WarnNotPacked(const std::wstring& Text) { ShowWarning(Text); }

}  // namespace skin::detail
