// The portable build has no message box: the warning goes to the tool's standard error.
#include <cstdio>
#include <system_error>

#include "skin/core/acSkinPack.h"
#include "skin/core/acUtf8.h"

namespace skin::detail {

void WarnNotPacked(const std::wstring& Text) { std::fprintf(stderr, "%s\n", acWideToUtf8(Text).c_str()); }

void RemoveForUnpack(const std::filesystem::path& Target) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(Target, error);
  if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return;
  // A file that cannot be deleted is reported by the creation that follows, with its name.
  std::filesystem::remove(Target, error);
}

}  // namespace skin::detail
