// The library's edits with bevels: the room a bevel takes from the client area for each kind, cut,
// edge and width; the lines it draws, printed and on screen, against DrawEdge painted directly; its
// settings read from a description.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>

#include "classlib/Bitmap.h"
#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "vcl_fixture.h"

using namespace classlib;
using namespace vcltest;

namespace {

constexpr int kW = 100, kH = 40;
constexpr int kEdge = 2;  // the client edge of a bordered 3D edit

// The client area in window coordinates.
RECT ClientInWindow(HWND h) {
  RECT window{}, client{};
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -window.left, -window.top);
  return client;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

std::unique_ptr<TBitmap> Dib(COLORREF fill) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(kW, kH);
  HBRUSH brush = CreateSolidBrush(fill);
  RECT all{0, 0, kW, kH};
  FillRect(bmp->Canvas()->Handle(), &all, brush);
  DeleteObject(brush);
  return bmp;
}

std::uint32_t Pixel(TBitmap* b, int x, int y) {
  GdiFlush();
  return static_cast<const std::uint32_t*>(b->ScanLine(y))[x] & 0xFFFFFF;
}

struct Setting {
  TBorderStyle border = bsSingle;
  bool ctl3D = true;
  TBevelKind kind = bkNone;
  TBevelCut inner = bvRaised, outer = bvLowered;
  TBevelEdges edges = kAllBevelEdges;
  int width = 1;

  void ApplyTo(TEdit* e) const {
    e->SetBorderStyle(border);
    e->SetCtl3D(ctl3D);
    e->SetBevelKind(kind);
    e->SetBevelInner(inner);
    e->SetBevelOuter(outer);
    e->SetBevelEdges(edges);
    e->SetBevelWidth(width);
  }
};

class Bevels : public ::testing::Test {
 protected:
  void SetUp() override {
    form = Create<TForm>(Application);
    form->SetBounds(40, 40, 400, 300);
    form->Show();
    Pump();
  }
  void TearDown() override {
    Free(form);
    Pump();
  }
  TEdit* NewEdit() {
    auto* e = Create<TEdit>(form);
    e->SetParent(form);
    e->SetBounds(20, 20, kW, kH);
    return e;
  }
  TForm* form = nullptr;
};

TEST_F(Bevels, ClientAreaShrinksByTheBevelOnItsEdges) {
  struct Case {
    const char* what;
    Setting set;
    RECT client;  // in window coordinates, by hand: border, then the bevel's pixels on each edge
  };
  const Case cases[] = {
      {"no kind takes no room", {bsSingle, true, bkNone}, {2, 2, 98, 38}},
      {"tile, two cuts", {bsSingle, true, bkTile, bvRaised, bvLowered}, {4, 4, 96, 36}},
      {"flat, outer cut only", {bsSingle, true, bkFlat, bvNone, bvRaised}, {3, 3, 97, 37}},
      {"soft, width 3, left and top", {bsSingle, true, bkSoft, bvLowered, bvRaised, {beLeft, beTop}, 3},
       {8, 8, 98, 38}},
      {"tile, space inside, width 2, right and bottom",
       {bsSingle, true, bkTile, bvSpace, bvLowered, {beRight, beBottom}, 2},
       {2, 2, 94, 34}},
      {"flat without cuts", {bsSingle, true, bkFlat, bvNone, bvNone, kAllBevelEdges, 5}, {2, 2, 98, 38}},
      {"tile on no edge", {bsSingle, true, bkTile, bvRaised, bvLowered, {}}, {2, 2, 98, 38}},
      {"no border, tile, two cuts", {bsNone, true, bkTile, bvRaised, bvLowered}, {2, 2, 98, 38}},
      // The system's edit draws its flat border inside its own client area: no frame of its own.
      {"flat one-pixel border, soft, width 4, top only",
       {bsSingle, false, bkSoft, bvRaised, bvNone, {beTop}, 4},
       {0, 4, 100, 40}},
      {"a bevel wider than the window leaves an empty client area",
       {bsSingle, true, bkTile, bvRaised, bvLowered, kAllBevelEdges, 30},
       {62, 62, 62, 62}},
  };
  for (const Case& c : cases) {
    // Set before the window exists, and changed on a live window: the same frame.
    TEdit* before = NewEdit();
    c.set.ApplyTo(before);
    TEdit* after = NewEdit();
    after->Handle();
    c.set.ApplyTo(after);
    for (TEdit* e : {before, after}) {
      const RECT got = ClientInWindow(e->Handle());
      EXPECT_TRUE(EqualRect(&got, &c.client)) << c.what << (e == before ? " (set first)" : " (set live)")
                                              << ": " << Describe(got) << " instead of " << Describe(c.client);
      EXPECT_EQ(e->ClientWidth(), c.client.right - c.client.left) << c.what;
    }
    Free(before);
    Free(after);
  }
}

TEST_F(Bevels, LinesAreDrawEdgesOfTheKindPrintedAndOnScreen) {
  struct Case {
    const char* what;
    Setting set;
    RECT bevel;     // by hand: inside the border, out to the bevel's edges
    UINT edge;      // what DrawEdge is asked for
    UINT flags;
  };
  const Case cases[] = {
      {"tile, sunken outside, raised inside",
       {bsSingle, true, bkTile, bvRaised, bvLowered},
       {2, 2, 98, 38},
       BDR_SUNKENOUTER | BDR_RAISEDINNER,
       BF_RECT},
      {"soft, raised outside, sunken inside, left and bottom",
       {bsSingle, true, bkSoft, bvLowered, bvRaised, {beLeft, beBottom}},
       {2, 2, 98, 38},
       BDR_RAISEDOUTER | BDR_SUNKENINNER,
       BF_LEFT | BF_BOTTOM | BF_SOFT},
      {"flat, one raised cut, no border", {bsNone, true, bkFlat, bvNone, bvRaised}, {0, 0, 100, 40},
       BDR_RAISEDOUTER, BF_RECT | BF_FLAT},
      {"tile without 3D, width 3", {bsSingle, false, bkTile, bvRaised, bvLowered, kAllBevelEdges, 3},
       {0, 0, 100, 40}, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT | BF_MONO},
      {"space outside, raised inside", {bsSingle, true, bkTile, bvRaised, bvSpace}, {2, 2, 98, 38},
       BDR_RAISEDINNER, BF_RECT},
  };
  constexpr COLORREF kUntouched = RGB(1, 2, 3);
  for (const Case& c : cases) {
    TEdit* e = NewEdit();
    e->SetColor(TColor(RGB(255, 255, 0)));
    c.set.ApplyTo(e);
    Pump();
    const RECT client = ClientInWindow(e->Handle());

    auto expected = Dib(kUntouched);
    {
      HDC dc = expected->Canvas()->Handle();
      HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
      RECT bevel = c.bevel;
      FillRect(dc, &bevel, brush);
      DeleteObject(brush);
      DrawEdge(dc, &bevel, c.edge, c.flags);
    }
    auto printed = Dib(kUntouched);
    SendMessageW(e->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_NONCLIENT);
    // What the window shows of its frame after painting it.
    RedrawWindow(e->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    auto shown = Dib(kUntouched);
    {
      HDC window = GetWindowDC(e->Handle());
      BitBlt(shown->Canvas()->Handle(), 0, 0, kW, kH, window, 0, 0, SRCCOPY);
      ReleaseDC(e->Handle(), window);
    }

    int ring = 0, lines = 0, printedOff = 0, shownOff = 0;
    for (int y = c.bevel.top; y < c.bevel.bottom; ++y)
      for (int x = c.bevel.left; x < c.bevel.right; ++x) {
        const POINT p{x, y};
        if (PtInRect(&client, p)) continue;
        ++ring;
        const std::uint32_t want = Pixel(expected.get(), x, y);
        if (want != 0xFFFF00) ++lines;
        printedOff += Pixel(printed.get(), x, y) != want;
        shownOff += Pixel(shown.get(), x, y) != want;
      }
    EXPECT_GT(lines, 0) << c.what << ": the case draws no line to compare";
    EXPECT_GT(ring, 0) << c.what;
    EXPECT_EQ(printedOff, 0) << c.what << ": printed pixels off the edge painted directly";
    EXPECT_EQ(shownOff, 0) << c.what << ": on-screen pixels off the edge painted directly";
    Free(e);
  }
}

TEST_F(Bevels, ReadFromADescriptionAndStoredWhenTheyDifferFromTheDefaults) {
  const char* text =
      "object Form1: TForm\n"
      "  object Edit1: TEdit\n"
      "    BevelKind = bkFlat\n"
      "    BevelInner = bvNone\n"
      "    BevelOuter = bvRaised\n"
      "    BevelEdges = [beLeft, beBottom]\n"
      "    BevelWidth = 3\n"
      "  end\n"
      "  object Memo1: TMemo\n"
      "    BevelKind = bkSoft\n"
      "  end\n"
      "end\n";
  TForm* root = Create<TForm>(form);
  root->Handle();
  TFormBindings bindings(root);
  ApplyDescription(root, forms::ReadForm(text), bindings);
  auto* edit = dynamic_cast<TEdit*>(root->FindComponent(L"Edit1"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->BevelKind(), bkFlat);
  EXPECT_EQ(edit->BevelInner(), bvNone);
  EXPECT_EQ(edit->BevelOuter(), bvRaised);
  EXPECT_EQ(edit->BevelEdges(), (TBevelEdges{beLeft, beBottom}));
  EXPECT_EQ(edit->BevelWidth(), 3);
  auto* memo = dynamic_cast<TMemo*>(root->FindComponent(L"Memo1"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->BevelKind(), bkSoft);
  EXPECT_EQ(memo->BevelInner(), bvRaised) << "the defaults stay";
  EXPECT_EQ(memo->BevelOuter(), bvLowered);
  EXPECT_EQ(memo->BevelEdges(), kAllBevelEdges);

  // Only what differs from the defaults needs storing.
  for (const wchar_t* name : {L"BevelKind", L"BevelInner", L"BevelOuter", L"BevelEdges", L"BevelWidth"}) {
    const TPropInfo* prop = GetPropInfo(edit, name);
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->IsDefault(edit)) << std::string(name, name + wcslen(name));
  }
  EXPECT_FALSE(GetPropInfo(memo, L"BevelKind")->IsDefault(memo));
  EXPECT_TRUE(GetPropInfo(memo, L"BevelEdges")->IsDefault(memo));
  EXPECT_EQ(GetPropText(edit, L"BevelKind"), L"bkFlat");
  EXPECT_EQ(GetPropText(edit, L"BevelEdges"), L"[beLeft,beBottom]");
  EXPECT_THROW(SetPropText(edit, L"BevelKind", L"bkRound"), EPropertyError);
}

}  // namespace
