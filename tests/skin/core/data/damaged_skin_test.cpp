// Our committed skin damaged the ways a copied or half-downloaded skin is: the container cut short
// or with a byte changed inside each packed file, the PNG image cut, with a wrong byte or not a
// PNG at all, the bitmap cut, the description not a description or with a value no skin holds.
// Every one must be refused whole with one of the library's exceptions, which the skin manager
// shows: no crash, no other exception, no skin that counts as loaded with parts missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "classlib/Exception.h"
#include "skin/core/acSkinFiles.h"
#include "skin/core/acSkinPack.h"
#include "skin/core/acSkinRecords.h"

namespace skin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes CommittedPackedSkin() {
  std::ifstream in(fs::path(TARVISEL_SKIN_RESOURCES) / "Tarvisel.asz", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a load ended with: "" when it gave a skin, the message of a library exception, or
// "OTHER" for anything else.
std::string Outcome(const std::function<void()>& load) {
  try {
    load();
    return "";
  } catch (const classlib::Exception& e) {
    return e.Message().empty() ? "(no message)" : "refused";
  } catch (...) {
    return "OTHER";
  }
}

std::string LoadPacked(const Bytes& packed) {
  return Outcome([&] {
    const TacPackedSkinFiles files{std::span<const std::uint8_t>(packed)};
    LoadSkinRecords(files, {});
  });
}

// The committed skin's files, to damage one of them.
TacMemorySkinFiles Unpacked() {
  TacMemorySkinFiles files;
  for (TacPackedEntry& e : ReadPackedEntries(CommittedPackedSkin())) {
    if (e.Name == kOptionsFileName)
      files.OptionsText = std::string(e.Data.begin(), e.Data.end());
    else
      files.Files[e.Name] = std::move(e.Data);
  }
  return files;
}

TEST(DamagedSkin, TheUndamagedSkinLoads) {
  const Bytes packed = CommittedPackedSkin();
  ASSERT_GT(packed.size(), 1000u);
  EXPECT_EQ(LoadPacked(packed), "");
  const TacMemorySkinFiles files = Unpacked();
  ASSERT_TRUE(files.Files.contains("SHADOW.PNG") && files.Files.contains("MASTER.BMP"))
      << "the damage below needs the skin's PNG and bitmap";
  EXPECT_EQ(Outcome([&] { LoadSkinRecords(files, {}); }), "");
}

TEST(DamagedSkin, ACutContainerIsRefused) {
  const Bytes packed = CommittedPackedSkin();
  for (const std::size_t keep : {std::size_t{0}, std::size_t{3}, std::size_t{6}, std::size_t{40}, packed.size() / 3,
                                 packed.size() / 2, packed.size() - 5, packed.size() - 1}) {
    const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_EQ(LoadPacked(cut), "refused") << "cut to " << keep << " bytes";
  }
}

// The header's lengths are read as the layout gives them ("ASzf", count, then per entry name
// length, name, size and the zlib stream): the byte in the middle of each stream is changed.
TEST(DamagedSkin, AChangedByteInsideAnyPackedFileIsRefused) {
  const Bytes packed = CommittedPackedSkin();
  const std::vector<TacPackedEntry> entries = ReadPackedEntries(packed);
  ASSERT_GE(entries.size(), 3u);
  std::size_t at = 8;
  for (const TacPackedEntry& e : entries) {
    at += 4 + e.Name.size() + 4;
    ASSERT_GT(e.PackedSize, 8u) << e.Name;
    Bytes damaged = packed;
    damaged[at + e.PackedSize / 2] ^= 0x55;
    EXPECT_EQ(LoadPacked(damaged), "refused") << e.Name;
    at += e.PackedSize;
  }
  EXPECT_EQ(at, packed.size()) << "the layout was read wrongly";
}

TEST(DamagedSkin, ADamagedImageIsRefused) {
  const Bytes png = Unpacked().Files.at("SHADOW.PNG");
  const Bytes bmp = Unpacked().Files.at("MASTER.BMP");
  Bytes pngWrongByte = png;
  pngWrongByte[png.size() / 2] ^= 0x55;  // inside the image data: its checksum no longer fits
  Bytes pngWrongSize = png;
  pngWrongSize[16] = 0x7F;  // the width in the header, under its checksum
  struct Case {
    const char* what;
    const char* file;
    Bytes bytes;
  };
  const Case cases[] = {
      {"PNG cut in half", "SHADOW.PNG", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
      {"PNG signature only", "SHADOW.PNG", Bytes(png.begin(), png.begin() + 8)},
      {"PNG with a changed data byte", "SHADOW.PNG", pngWrongByte},
      {"PNG with a changed header", "SHADOW.PNG", pngWrongSize},
      {"text under a PNG name", "SHADOW.PNG", Bytes{'<', 'h', 't', 'm', 'l', '>'}},
      {"empty PNG", "SHADOW.PNG", Bytes{}},
      {"bitmap cut", "MASTER.BMP", Bytes(bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(bmp.size() / 2))},
      {"bitmap header only", "MASTER.BMP", Bytes(bmp.begin(), bmp.begin() + 54)},
  };
  for (const Case& c : cases) {
    TacMemorySkinFiles files = Unpacked();
    files.Files[c.file] = c.bytes;
    EXPECT_EQ(Outcome([&] { LoadSkinRecords(files, {}); }), "refused") << c.what;
  }
}

TEST(DamagedSkin, ABrokenDescriptionIsRefused) {
  const std::string good = *Unpacked().OptionsText;
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) % 251 == '[' ? 0 : (i * 131 + 7) % 251);
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"binary bytes", binary},
      {"text without a section", "This is not a skin.\r\nVERSION=7.56\r\n"},
      {"a value no skin holds", good + "\r\n[BROKEN]\r\nGRADIENTDATA=1;2;x;0;0\r\n"},
  };
  for (const Case& c : cases) {
    TacMemorySkinFiles files = Unpacked();
    files.OptionsText = c.text;
    EXPECT_EQ(Outcome([&] { LoadSkinRecords(files, {}); }), "refused") << c.what;
  }
}

}  // namespace
}  // namespace skin
