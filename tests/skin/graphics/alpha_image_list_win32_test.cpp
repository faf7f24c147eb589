// The alpha image list under Wine: its items in window descriptions, the 32-bit images it hands
// out and their cache, glyph cells blended into a 32-bit bitmap, and loading from files.
#include "skin/graphics/acAlphaImageList.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <string>

#include "classlib/Dialogs.h"
#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "tests/skin/core/OwnedObject.h"
#include "tests/skin/graphics/IcoBuilder.h"
#include "tests/skin/graphics/png/PngBuilder.h"

using namespace classlib;
using namespace skin;
using Bytes = std::vector<std::uint8_t>;

namespace {

using skin::testing::Owned;

// A W x H RGBA PNG whose pixels come from Color(x, y) as 0xAARRGGBB.
template <class F>
Bytes Png(int w, int h, F color) {
  png_test::Picture p{w, h, 8, 6, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = color(x, y);
      for (int k : {16, 8, 0, 24}) p.samples.push_back(static_cast<std::uint16_t>((c >> k) & 0xFF));
    }
  return png_test::MakePng(p, false);
}

// Three 16 x 16 cells: opaque red, green at alpha 128, blue at alpha 64.
Bytes ThreeCells() {
  return Png(48, 16, [](int x, int) {
    static constexpr std::uint32_t kCells[] = {0xFFFF0000, 0x8000FF00, 0x400000FF};
    return kCells[x / 16];
  });
}

std::string Hex(const Bytes& bytes) {
  std::string hex;
  for (std::uint8_t b : bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::uint32_t Px(TBitmap& b, int x, int y) { return b.Image32View().At(x, y).U; }

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int k = 0; k < 32; k += 8)
    if (std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)) > tolerance) return false;
  return true;
}

std::unique_ptr<TBitmap> White(int w, int h) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf32bit);
  b->SetSize(w, h);
  const TImage32View v = b->Image32View();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v.At(x, y).U = 0xFFFFFFFF;
  return b;
}

TsAlphaImageList* ListOf(TComponent* root) { return dynamic_cast<TsAlphaImageList*>(root->FindComponent(L"Images")); }

std::string Describe(const Bytes& png, const Bytes& ico) {
  return "object Root: TComponent\n"
         "  object Images: TsAlphaImageList\n"
         "    Width = 48\n"
         "    Items = <\n"
         "      item\n"
         "        ImageFormat = ifPNG\n"
         "        ImgData = {" +
         Hex(png) +
         "}\n"
         "      end\n"
         "      item\n"
         "        ImageFormat = ifICO\n"
         "        PixelFormat = pf24bit\n"
         "        ImgData = {" +
         Hex(ico) +
         "}\n"
         "      end>\n"
         "  end\n"
         "end\n";
}

class AlphaImageList : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAlphaImageListClasses(); }
};

TEST_F(AlphaImageList, ItemsComeFromADescriptionAndGoBackByteForByte) {
  const Bytes png = ThreeCells();
  const Bytes ico = ico_test::Ico({ico_test::Dib(48, 16, 24, std::vector<std::uint32_t>(48 * 16, 0x102030))});
  Owned<TComponent> root(Create<TComponent>(nullptr));
  ApplyDescription(root.get(), forms::ReadForm(Describe(png, ico)), TFormBindings(root.get()));
  TsAlphaImageList* list = ListOf(root.get());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Items().Count(), 2);
  EXPECT_EQ(list->Count(), 2) << "the system list is built once the description is read";
  EXPECT_TRUE(list->StdListIsGenerated());
  EXPECT_EQ(list->Items()[0]->ImgData(), png);
  EXPECT_EQ(list->Items()[1]->ImgData(), ico);
  EXPECT_EQ(list->Items()[1]->PixelFormat(), pf24bit);
  EXPECT_EQ(list->Items()[0]->OrigWidth, 48);

  // Written out through the published properties and read again into a new list.
  forms::ObjectNode node{L"Images", L"TsAlphaImageList", {}, {}, 0};
  forms::Value items;
  items.kind = forms::Value::Kind::Collection;
  for (int i = 0; i < list->Items().Count(); ++i) {
    TsImgListItem* item = list->Items()[i];
    forms::Value format, data;
    format.kind = forms::Value::Kind::Identifier;
    format.text =
        GetPropInfo(item, L"ImageFormat")->Enum->Names.at(static_cast<std::size_t>(GetOrdProp(item, L"ImageFormat")));
    data.kind = forms::Value::Kind::Binary;
    data.binary = GetPropInfo(item, L"ImgData")->GetBinary(item);
    items.items.push_back({{L"ImageFormat", format, 0}, {L"ImgData", data, 0}});
  }
  forms::Value width;
  width.integer = 48;
  node.properties = {{L"Width", width, 0}, {L"Items", items, 0}};
  forms::ObjectNode top{L"Root", L"TComponent", {}, {node}, 0};
  Owned<TComponent> again(Create<TComponent>(nullptr));
  ApplyDescription(again.get(), forms::ReadForm(forms::WriteForm(top)), TFormBindings(again.get()));
  ASSERT_NE(ListOf(again.get()), nullptr);
  ASSERT_EQ(ListOf(again.get())->Items().Count(), 2);
  EXPECT_EQ(ListOf(again.get())->Items()[0]->ImgData(), png);
  EXPECT_EQ(ListOf(again.get())->Items()[1]->ImgData(), ico);
  EXPECT_TRUE(GetPropInfo(list, L"Bitmap")->GetBinary(list).empty()) << "the system images are not stored";
}

TEST_F(AlphaImageList, BitmapsComeFromTheCacheUntilAnotherSizeIsAsked) {
  Owned<TsAlphaImageList> list(Create<TsAlphaImageList>(nullptr, 16, 16));
  ASSERT_TRUE(list->AddImageFromBytes(Png(32, 32, [](int, int) { return 0xFF336699u; }), ifPNG));
  TBitmap image;
  image.SetSize(16, 16);
  ASSERT_TRUE(list->GetBitmap32(0, &image));
  // Resampled: the filter may move a flat colour by a step or two.
  EXPECT_TRUE(Near(Px(image, 3, 3), 0xFF336699u, 3)) << std::hex << Px(image, 3, 3);
  TsImgListItem* item = list->Items()[0];
  ASSERT_TRUE(item->CacheBmp);
  // A mark in the cache shows whether the next call decodes again.
  item->CacheBmp->Image32View().At(3, 3).U = 0x01020304;
  ASSERT_TRUE(list->GetBitmap32(0, &image));
  EXPECT_EQ(Px(image, 3, 3), 0x01020304u) << "same size: the cache";

  TBitmap other;
  other.SetSize(8, 8);
  ASSERT_TRUE(list->GetBitmap32(0, &other));
  EXPECT_EQ(other.Width(), 8) << "an image of another size than the list's is resampled to the caller's";
  EXPECT_TRUE(Near(Px(other, 3, 3), 0xFF336699u, 3)) << std::hex << Px(other, 3, 3) << ": another size, decoded again";
  ASSERT_TRUE(item->CacheBmp);
  EXPECT_EQ(item->CacheBmp->Width(), 8) << "the cache now holds the new size";
  ASSERT_TRUE(list->GetBitmap32(0, &image));
  EXPECT_TRUE(Near(Px(image, 3, 3), 0xFF336699u, 3));
  TBitmap empty;
  ASSERT_TRUE(list->GetBitmap32(0, &empty));
  EXPECT_EQ(empty.Width(), 16) << "an empty bitmap takes the list's size";
  EXPECT_EQ(empty.Height(), 16);

  const std::unique_ptr<TBitmap> made = list->CreateBitmap32(0, 16, 16);
  ASSERT_TRUE(made);
  EXPECT_TRUE(Near(Px(*made, 3, 3), 0xFF336699u, 3));
  EXPECT_NE(made.get(), item->CacheBmp.get()) << "the caller owns a copy";
  EXPECT_FALSE(list->GetBitmap32(1, &image));
  EXPECT_EQ(list->CreateBitmap32(-1, 16, 16), nullptr);
}

// An image made for the list's size is handed on pixel for pixel, whatever the size of the
// caller's bitmap: a one-pixel chequer survives, which any resampling would blur.
TEST_F(AlphaImageList, AnImageOfTheListsSizeIsHandedOnUnchanged) {
  Owned<TsAlphaImageList> list(Create<TsAlphaImageList>(nullptr, 16, 16));
  const auto chequer = [](int x, int y) { return (x + y) % 2 ? 0xFF000000u : 0xFFFFFFFFu; };
  ASSERT_TRUE(list->AddImageFromBytes(Png(16, 16, chequer), ifPNG));
  for (const int size : {8, 0, 24}) {
    SCOPED_TRACE(size);
    list->Items()[0]->CacheBmp.reset();
    TBitmap image;
    image.SetSize(size, size);
    ASSERT_TRUE(list->GetBitmap32(0, &image));
    ASSERT_EQ(image.Width(), 16);
    ASSERT_EQ(image.Height(), 16);
    for (const TPoint p : {TPoint{0, 0}, TPoint{1, 0}, TPoint{7, 4}, TPoint{6, 9}, TPoint{15, 15}})
      EXPECT_EQ(Px(image, p.X, p.Y), chequer(p.X, p.Y)) << p.X << "," << p.Y;
  }
}

// An indexed PNG (no alpha) with differing corners and one pixel of the key colour. Built from
// its bytes the system list makes transparent only the key pixel; added from a file or a
// resource, every pixel of the top-left colour. Neither takes the bottom-left colour for
// background.
TEST_F(AlphaImageList, APngWithoutAlphaIsKeyedAsItsRoadSays) {
  constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kFuchsia = 0xFFFF00FF, kBlue = 0xFF0000FF;
  png_test::Picture p{4, 4, 8, 3, std::vector<std::uint16_t>(16, 3)};
  p.At(0, 0, 0) = 0;  // red, top left
  p.At(3, 2, 0) = 0;
  p.At(0, 3, 0) = 1;  // green, bottom left
  p.At(3, 0, 0) = 1;
  p.At(2, 1, 0) = 2;  // the key colour
  const Bytes palette = png_test::Chunk("PLTE", {255, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255});
  const Bytes indexed = png_test::MakePng(p, false, palette);
  struct Pixel {
    int x, y;
    std::uint32_t colour;
  };
  const auto expect = [](TBitmap& image, std::initializer_list<Pixel> opaque, std::initializer_list<Pixel> clear) {
    for (const Pixel& q : opaque) EXPECT_EQ(Px(image, q.x, q.y), q.colour) << q.x << "," << q.y << " opaque";
    for (const Pixel& q : clear) EXPECT_EQ(Px(image, q.x, q.y) >> 24, 0u) << q.x << "," << q.y << " transparent";
  };
  Owned<TsAlphaImageList> list(Create<TsAlphaImageList>(nullptr, 4, 4));
  ASSERT_TRUE(list->AddImageFromBytes(indexed, ifPNG));
  TBitmap image;
  {
    SCOPED_TRACE("added: the top-left colour is the key");
    ASSERT_TRUE(list->GetBitmap(0, &image));
    expect(image, {{0, 3, kGreen}, {3, 0, kGreen}, {2, 1, kFuchsia}, {1, 1, kBlue}}, {{0, 0, 0}, {3, 2, 0}});
  }
  {
    SCOPED_TRACE("built from the kept bytes: only the key colour is transparent");
    list->GenerateStdList();
    ASSERT_EQ(list->Count(), 1);
    ASSERT_TRUE(list->GetBitmap(0, &image));
    expect(image, {{0, 0, kRed}, {3, 2, kRed}, {0, 3, kGreen}, {3, 0, kGreen}, {1, 1, kBlue}}, {{2, 1, 0}});
  }
}

TEST_F(AlphaImageList, GlyphCellsBlendIntoA32BitBitmap) {
  Owned<TsAlphaImageList> list(Create<TsAlphaImageList>(nullptr, 48, 16));
  ASSERT_TRUE(list->AddImageFromBytes(ThreeCells(), ifPNG));
  // mix(d, c, w) = (d * 256 + (c - d) * w) div 256 over white: 255 - 255 * w / 256 for a channel
  // the cell lacks.
  struct Case {
    const char* name;
    int index, blend, state, numGlyphs;
    TSize size;
    std::uint32_t at2x2;  // dest (2, 2), the cell's top-left
  };
  const Case cases[] = {
      {"red, opaque", 0, 0, 0, 3, {16, 16}, 0xFFFF0000},
      {"green at 128: 255 - 127.5 cut to 127", 0, 0, 1, 3, {16, 16}, 0xFF7FFF7F},
      {"state past the cells: blue at 64, 255 - 63.75 -> 191", 0, 0, 9, 3, {16, 16}, 0xFFBFBFFF},
      {"blend 50 halves the weight: 64 -> 191", 0, 50, 1, 3, {16, 16}, 0xFFBFFFBF},
      {"no glyph count: the whole width", 0, 0, 0, 0, {48, 16}, 0xFFFF0000},
      {"an index outside draws nothing", 1, 0, 0, 3, {16, 16}, 0xFFFFFFFF},
      {"a negative index neither", -1, 0, 0, 3, {16, 16}, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dest = White(60, 24);
    const TSize size =
        DrawAlphaImgList(list.get(), dest.get(), 2, 2, c.index, c.blend, clNone, c.state, c.numGlyphs, false);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(Px(*dest, 2, 2), c.at2x2);
    EXPECT_EQ(Px(*dest, 1, 2), 0xFFFFFFFFu) << "left of the cell";
    EXPECT_EQ(Px(*dest, 2 + c.size.cx, 2), 0xFFFFFFFFu) << "right of the cell";
    EXPECT_EQ(Px(*dest, 2, 18), 0xFFFFFFFFu) << "below the cell";
  }
}

TEST_F(AlphaImageList, GlyphCellsOnADeviceContext) {
  Owned<TsAlphaImageList> list(Create<TsAlphaImageList>(nullptr, 48, 16));
  ASSERT_TRUE(list->AddImageFromBytes(ThreeCells(), ifPNG));
  auto dest = White(60, 24);
  DrawAlphaImgListDC(list.get(), dest->Canvas()->Handle(), 4, 4, 0, 0, clNone, 1, 3, false);
  EXPECT_EQ(Px(*dest, 4, 4) & 0xFFFFFF, 0x7FFF7Fu);
  EXPECT_EQ(Px(*dest, 3, 4) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Px(*dest, 20, 4) & 0xFFFFFF, 0xFFFFFFu) << "the cell is 16 wide";
}

class TempFile {
 public:
  TempFile(const wchar_t* name, const Bytes& bytes) : path_(name) {
    FILE* f = _wfopen(name, L"wb");
    if (f) {
      fwrite(bytes.data(), 1, bytes.size(), f);
      fclose(f);
    }
  }
  ~TempFile() { DeleteFileW(path_.c_str()); }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

TEST_F(AlphaImageList, FilesLoadByTheirFormatAndABadOneSaysSo) {
  Owned<TsAlphaImageList> list(Create<TsAlphaImageList>(nullptr, 16, 16));
  const Bytes ico = ico_test::Ico({ico_test::Dib(16, 16, 32, std::vector<std::uint32_t>(256, 0x80402010))});
  Bytes cutPng = Png(16, 16, [](int, int) { return 0xFF000000u; });
  cutPng.resize(40);
  TempFile good(L"alpha-list-good.ico", ico);
  TempFile pngAsIco(L"alpha-list-png.ico", Png(16, 16, [](int, int) { return 0xFF000000u; }));
  TempFile icoAsPng(L"alpha-list-ico.png", ico);
  TempFile broken(L"alpha-list-broken.ico", Bytes{0, 0, 1, 0, 5, 0});
  TempFile cut(L"alpha-list-cut.png", cutPng);
  std::vector<std::wstring> boxes;
  const TMessageBoxFunction old = SetMessageBoxFunction([&](HWND, const std::wstring& text, const std::wstring&, UINT) {
    boxes.push_back(text);
    return IDOK;
  });
  EXPECT_TRUE(list->TryLoadFromFile(good.Path()));
  EXPECT_TRUE(list->TryLoadFromFile(pngAsIco.Path()));
  EXPECT_FALSE(list->TryLoadFromFile(icoAsPng.Path()));
  // A file that cannot be opened or decoded is the caller's to report, with the reason.
  EXPECT_THROW(list->TryLoadFromFile(L"alpha-list-missing.png"), EFOpenError);
  EXPECT_THROW(list->TryLoadFromFile(cut.Path()), Exception);
  EXPECT_THROW(list->LoadFromFile(broken.Path()), Exception);
  TsImageFormat format = ifICO;
  EXPECT_THROW(GetImageFormat(L"alpha-list-missing.png", format), EFOpenError);
  list->LoadFromFile(icoAsPng.Path());
  SetMessageBoxFunction(old);
  ASSERT_EQ(list->Count(), 2);
  ASSERT_EQ(list->Items().Count(), 2);
  EXPECT_EQ(list->Items()[0]->ImageFormat(), ifICO);
  EXPECT_EQ(list->Items()[0]->ImgData(), ico);
  EXPECT_EQ(list->Items()[0]->PixelFormat(), pf32bit);
  EXPECT_EQ(list->Items()[1]->ImageFormat(), ifPNG);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"Cannot load alpha-list-ico.png\r\nInvalid or unexpected image format.");

  TBitmap image;
  ASSERT_TRUE(list->GetBitmap32(0, &image)) << "an icon comes from the system list";
  EXPECT_EQ(Px(image, 5, 5), 0x80402010u);

  // A 32-bit icon whose alpha bytes are all 0 carries no alpha of its own: a 24-bit item.
  const Bytes noAlpha = ico_test::Ico({ico_test::Dib(16, 16, 32, std::vector<std::uint32_t>(256, 0x00402010))});
  ASSERT_TRUE(list->AddImageFromBytes(noAlpha, ifICO));
  ASSERT_EQ(list->Items().Count(), 3);
  EXPECT_EQ(list->Items()[2]->PixelFormat(), pf24bit);
}

TEST_F(AlphaImageList, AssignCopiesTheItems) {
  Owned<TsAlphaImageList> source(Create<TsAlphaImageList>(nullptr, 48, 16));
  ASSERT_TRUE(source->AddImageFromBytes(ThreeCells(), ifPNG));
  source->SetShareImages(true);
  Owned<TsAlphaImageList> copy(Create<TsAlphaImageList>(nullptr));
  copy->Assign(source.get());
  EXPECT_EQ(copy->Width(), 48);
  EXPECT_TRUE(copy->ShareImages());
  source->SetShareImages(false);  // its own system list goes with it
  ASSERT_EQ(copy->Items().Count(), 1);
  EXPECT_EQ(copy->Items()[0]->ImgData(), source->Items()[0]->ImgData());
  EXPECT_EQ(copy->Count(), 1);
  auto dest = White(20, 20);
  DrawAlphaImgList(copy.get(), dest.get(), 0, 0, 0, 0, clNone, 0, 3, false);
  EXPECT_EQ(Px(*dest, 0, 0), 0xFFFF0000u);
}

// The system list holds 32-bit images whatever the colour depth says, so that every image keeps
// its alpha when only the system images remain.
TEST_F(AlphaImageList, TheSystemListKeepsAlphaAtAnyColourDepth) {
  for (TColorDepth depth : {cd8Bit, cd24Bit, cdDeviceDependent}) {
    SCOPED_TRACE(depth);
    Owned<TsAlphaImageList> list(Create<TsAlphaImageList>(nullptr, 48, 16));
    list->DoubleData = false;
    list->SetColorDepth(depth);
    ASSERT_TRUE(list->AddImageFromBytes(ThreeCells(), ifPNG));
    ASSERT_EQ(list->Items().Count(), 0) << "only the system image is left";
    TBitmap image;
    image.SetSize(48, 16);
    ASSERT_TRUE(list->GetBitmap32(0, &image));
    EXPECT_EQ(Px(image, 20, 5), 0x8000FF00u);
    EXPECT_EQ(Px(image, 40, 5), 0x400000FFu);
  }
}

// A list that keeps only its system images and draws them over a background colour still hands
// its images on with their alpha.
TEST_F(AlphaImageList, ACopyOfSystemImagesOverABackgroundKeepsTheirAlpha) {
  Owned<TsAlphaImageList> source(Create<TsAlphaImageList>(nullptr, 48, 16));
  source->DoubleData = false;
  ASSERT_TRUE(source->AddImageFromBytes(ThreeCells(), ifPNG));
  source->SetBkColor(clRed);
  Owned<TsAlphaImageList> copy(Create<TsAlphaImageList>(nullptr));
  copy->Assign(source.get());
  ASSERT_EQ(copy->Count(), 1);
  TBitmap image;
  image.SetSize(48, 16);
  ASSERT_TRUE(copy->GetBitmap32(0, &image));
  EXPECT_EQ(Px(image, 20, 5), 0x8000FF00u);
}

// Assigning nil drops the system list and tells the users; a list that shares another's system
// list leaves it to its owner.
TEST_F(AlphaImageList, AssigningNilDropsTheSystemList) {
  Owned<TsAlphaImageList> owner(Create<TsAlphaImageList>(nullptr, 48, 16));
  ASSERT_TRUE(owner->AddImageFromBytes(ThreeCells(), ifPNG));
  Owned<TsAlphaImageList> sharer(Create<TsAlphaImageList>(nullptr));
  sharer->SetShareImages(true);
  sharer->SetHandle(owner->Handle());
  int told = 0;
  sharer->OnChange = [&](TObject*) { ++told; };
  sharer->Assign(nullptr);
  EXPECT_FALSE(sharer->HandleAllocated());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(ImageList_GetImageCount(owner->Handle()), 1) << "the shared system list lives on";

  told = 0;
  owner->OnChange = [&](TObject*) { ++told; };
  const HIMAGELIST system = owner->Handle();
  owner->Assign(nullptr);
  EXPECT_FALSE(owner->HandleAllocated());
  EXPECT_EQ(owner->Count(), 0);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(ImageList_GetImageCount(system), 0) << "its own system list is destroyed";
}

// Drawn through the list, an icon or a PNG whose bytes were dropped comes out in its own colours
// whatever the drawing style and whether the user is enabled or not.
TEST_F(AlphaImageList, StyleAndEnabledDoNotChangeTheDrawnImage) {
  const Bytes ico = ico_test::Ico({ico_test::Dib(48, 16, 24, std::vector<std::uint32_t>(48 * 16, 0x102030))});
  struct Case {
    TDrawingStyle style;
    bool enabled;
  };
  for (const Case c : {Case{dsNormal, true}, Case{dsNormal, false}, Case{dsSelected, true}, Case{dsFocus, false}}) {
    SCOPED_TRACE(static_cast<int>(c.style) * 2 + c.enabled);
    Owned<TComponent> root(Create<TComponent>(nullptr));
    ApplyDescription(root.get(), forms::ReadForm(Describe(ThreeCells(), ico)), TFormBindings(root.get()));
    TsAlphaImageList* list = ListOf(root.get());
    ASSERT_NE(list, nullptr);
    list->SetBlendColor(clBlack);
    list->ItemsClear();  // the PNG is a system image now, like the icon
    auto canvas = White(110, 30);
    list->Draw(canvas->Canvas(), 5, 5, 0, c.style, itImage, c.enabled);
    list->Draw(canvas->Canvas(), 60, 5, 1, c.style, itImage, c.enabled);
    EXPECT_EQ(Px(*canvas, 10, 10) & 0xFFFFFF, 0xFF0000u) << "the opaque red cell of the PNG";
    EXPECT_EQ(Px(*canvas, 70, 10) & 0xFFFFFF, 0x102030u) << "the icon's own colour";
    EXPECT_EQ(Px(*canvas, 2, 2), 0xFFFFFFFFu);
  }
}

// With bytes kept for every image the system list changes only when it is rebuilt: only then are
// its users told.
TEST_F(AlphaImageList, UsersAreToldOnlyWhenTheSystemListChanged) {
  const Bytes png = ThreeCells();
  const Bytes ico = ico_test::Ico({ico_test::Dib(48, 16, 24, std::vector<std::uint32_t>(48 * 16, 0x102030))});
  Owned<TComponent> root(Create<TComponent>(nullptr));
  ApplyDescription(root.get(), forms::ReadForm(Describe(png, ico)), TFormBindings(root.get()));
  TsAlphaImageList* list = ListOf(root.get());
  ASSERT_NE(list, nullptr);
  int told = 0;
  list->OnChange = [&](TObject*) { ++told; };
  list->AcBeginUpdate();
  list->AcEndUpdate(true);
  EXPECT_EQ(told, 0) << "nothing changed";
  list->Delete(1);
  EXPECT_EQ(list->Count(), 2) << "rebuilt from the kept bytes";
  EXPECT_EQ(told, 1);
  list->DoubleData = false;
  list->AcBeginUpdate();
  list->AcEndUpdate(true);
  EXPECT_EQ(told, 2) << "without kept bytes every change is told";
}

// An image from a resource of the module: a PNG kept as a new item and appended; a name without
// resource adds nothing.
TEST_F(AlphaImageList, ImagesComeFromModuleResources) {
  Owned<TsAlphaImageList> list{Create<TsAlphaImageList>(nullptr)};
  list->SetWidth(32);
  list->SetHeight(32);
  list->Handle();
  const HINSTANCE self = GetModuleHandleW(nullptr);
  ASSERT_TRUE(AddImageFromRes(self, list.get(), L"ACSHDA", ifPNG));
  EXPECT_EQ(list->Count(), 1);
  ASSERT_EQ(list->Items().Count(), 1);
  const Bytes& kept = list->Items()[0]->ImgData();
  HRSRC res = FindResourceW(self, L"ACSHDA", MAKEINTRESOURCEW(10));
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(kept.size(), SizeofResource(self, res));
  EXPECT_EQ(kept.at(1), 'P');
  EXPECT_FALSE(AddImageFromRes(self, list.get(), L"NOSUCH", ifPNG));
  EXPECT_FALSE(AddImageFromRes(self, list.get(), L"NOSUCH", ifICO));
  EXPECT_EQ(list->Count(), 1);

  // Cleared items keep their place without their bytes.
  list->ItemsClear();
  EXPECT_EQ(list->Items().Count(), 1);
  EXPECT_TRUE(list->Items()[0]->ImgData().empty());
}

// Drawn through the list, a kept PNG is blended onto what the canvas shows: the opaque cell as it
// is, the translucent ones mixed with the white under them, nothing beside the image.
TEST_F(AlphaImageList, AKeptPngIsBlendedOntoTheCanvas) {
  const Bytes ico = ico_test::Ico({ico_test::Dib(48, 16, 24, std::vector<std::uint32_t>(48 * 16, 0x102030))});
  Owned<TComponent> root(Create<TComponent>(nullptr));
  ApplyDescription(root.get(), forms::ReadForm(Describe(ThreeCells(), ico)), TFormBindings(root.get()));
  TsAlphaImageList* list = ListOf(root.get());
  ASSERT_NE(list, nullptr);
  auto canvas = White(80, 30);
  list->Draw(canvas->Canvas(), 10, 5, 0);
  EXPECT_EQ(Px(*canvas, 15, 10) & 0xFFFFFF, 0xFF0000u) << "the opaque red cell";
  const std::uint32_t blue = Px(*canvas, 50, 10) & 0xFFFFFF;  // blue at alpha 64 over white
  EXPECT_EQ(blue & 0xFF, 0xFFu);
  EXPECT_GT((blue >> 16) & 0xFF, 0x80u);
  EXPECT_LT((blue >> 16) & 0xFF, 0xFFu) << "mixed, not the white alone";
  EXPECT_EQ(Px(*canvas, 5, 10), 0xFFFFFFFFu);
  EXPECT_EQ(Px(*canvas, 70, 10), 0xFFFFFFFFu);
}

}  // namespace

// The size of a system list made elsewhere becomes the list's own; a list that gives no size
// leaves it as it was.
TEST_F(AlphaImageList, DimensionsComeFromAnotherSystemList) {
  Owned<TsAlphaImageList> list(Create<TsAlphaImageList>(nullptr, 16, 16));
  const HIMAGELIST other = ImageList_Create(24, 20, ILC_COLOR32, 0, 1);
  ASSERT_NE(other, nullptr);
  const std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, decltype(&ImageList_Destroy)> destroy(other,
                                                                                                 &ImageList_Destroy);
  list->SetNewDimensions(other);
  EXPECT_EQ(list->Width(), 24);
  EXPECT_EQ(list->Height(), 20);
  list->SetNewDimensions(nullptr);
  EXPECT_EQ(list->Width(), 24);
  EXPECT_EQ(list->Height(), 20);
}

// The depth the display reports for its current mode.
TEST_F(AlphaImageList, BitsPerPixelAreTheScreens) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode));
  EXPECT_EQ(GetBpp(), static_cast<int>(mode.dmBitsPerPel));
}
