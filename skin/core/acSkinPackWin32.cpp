#include "skin/core/acSkinPack.h"

#include "skin/core/acntFilesWin32.h"
#include "skin/core/acntMessagesWin32.h"

namespace skin::detail {

void WarnNotPacked(const std::wstring& Text) { ShowWarning(Text); }

// A file that cannot be deleted is reported by the creation that follows, with its name.
void RemoveForUnpack(const std::filesystem::path& Target) { acDeleteFile(Target.wstring()); }

}  // namespace skin::detail
