#pragma once
// External skins for Windows tests, made from our committed skin (resources/skin/, named by
// TARVISEL_SKIN_RESOURCES and read through Wine's mapping of the build machine's root): the same
// skin in another colour, as a folder or a packed file, and the same skin damaged the ways a
// copied skin can be. Needs skin_core (the packer).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skin/core/acSkinPack.h"

namespace testsupport {

namespace fs = std::filesystem;

inline fs::path CommittedSkin(const fs::path& name) {
  std::wstring path = L"Z:" + (fs::path(TARVISEL_SKIN_RESOURCES) / name).wstring();
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The colour our skin gives forms, pages and panels (COLOR= and HOTCOLOR= of their sections), as
// the description writes it.
inline constexpr char kOurFaceColour[] = "16184563";  // RGB(0xF3, 0xF4, 0xF6)

// Our skin as the folder Dir\Name with that face colour replaced by Colour (0x00BBGGRR).
inline void WriteRecolouredSkinFolder(const fs::path& dir, const std::wstring& name, std::uint32_t colour) {
  const fs::path folder = dir / name;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(CommittedSkin(L"Tarvisel"))) {
    std::string bytes = ReadAll(entry.path());
    if (entry.path().filename() == L"Options.dat") {
      const std::string from = std::string("COLOR=") + kOurFaceColour;
      const std::string to = "COLOR=" + std::to_string(colour);
      for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    }
    WriteAll(folder / entry.path().filename(), bytes);
  }
}

// The same packed as Dir\Name.asz.
inline void WriteRecolouredPackedSkin(const fs::path& dir, const std::wstring& name, std::uint32_t colour) {
  const fs::path work = fs::temp_directory_path() / (L"recoloured-" + name);
  fs::remove_all(work);
  WriteRecolouredSkinFolder(work, name, colour);
  skin::PackDir(work / name, dir / (name + L".asz"));
  fs::remove_all(work);
}

enum class SkinDamage { CutContainer, DamagedPng, BrokenDescription };
inline constexpr SkinDamage kSkinDamages[] = {SkinDamage::CutContainer, SkinDamage::DamagedPng,
                                              SkinDamage::BrokenDescription};

inline const char* DamageName(SkinDamage damage) {
  switch (damage) {
    case SkinDamage::CutContainer: return "packed file cut in half";
    case SkinDamage::DamagedPng: return "folder whose PNG is cut in half";
    default: return "folder whose description is binary bytes";
  }
}

// Our skin damaged so, as Dir\Name.asz or the folder Dir\Name.
inline void WriteDamagedSkin(const fs::path& dir, const std::wstring& name, SkinDamage damage) {
  fs::create_directories(dir);
  if (damage == SkinDamage::CutContainer) {
    const std::string packed = ReadAll(CommittedSkin(L"Tarvisel.asz"));
    WriteAll(dir / (name + L".asz"), packed.substr(0, packed.size() / 2));
    return;
  }
  const fs::path folder = dir / name;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(CommittedSkin(L"Tarvisel")))
    fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
  if (damage == SkinDamage::DamagedPng) {
    const std::string png = ReadAll(folder / L"SHADOW.PNG");
    WriteAll(folder / L"SHADOW.PNG", png.substr(0, png.size() / 2));
  } else {
    std::string bytes(2048, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 % 251 == '[' ? 1 : i * 37 % 251);
    WriteAll(folder / L"Options.dat", bytes);
  }
}

}  // namespace testsupport
