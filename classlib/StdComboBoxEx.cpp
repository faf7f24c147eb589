// What the combo box does on a ComboBoxEx32 only: the style names of the extended classes, the
// window's own extended styles, and the edit field completing typed text from the items.
#include "classlib/StdCtrls.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace classlib {

namespace {

// The ComboBoxEx32's extended style of each TComboBoxExStyleEx, in the enumeration's order.
constexpr DWORD kWindowExStyles[] = {CBES_EX_CASESENSITIVE, CBES_EX_NOEDITIMAGE, CBES_EX_NOEDITIMAGEINDENT,
                                     CBES_EX_NOSIZELIMIT, CBES_EX_PATHWORDBREAKPROC};

DWORD WindowExStyle(TComboBoxExStyles Styles) {
  DWORD bits = 0;
  for (unsigned i = 0; i < std::size(kWindowExStyles); ++i)
    if (Styles.Contains(static_cast<TComboBoxExStyleEx>(i))) bits |= kWindowExStyles[i];
  return bits;
}

DWORD AllWindowExStyles() { return WindowExStyle(TComboBoxExStyles::FromBits((1u << std::size(kWindowExStyles)) - 1)); }

std::wstring WindowText(HWND Window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(std::max(0, GetWindowTextW(Window, text.data(), static_cast<int>(text.size())))));
  return text;
}

bool BeginsWith(const std::wstring& Item, const std::wstring& Typed, bool CaseSensitive) {
  if (Item.size() < Typed.size()) return false;
  const int n = static_cast<int>(Typed.size());
  return CompareStringW(LOCALE_USER_DEFAULT, CaseSensitive ? 0 : NORM_IGNORECASE, Item.c_str(), n, Typed.c_str(), n) ==
         CSTR_EQUAL;
}

// A character that goes into the text (not Backspace, Enter, Escape, Delete or a control key).
bool Typed(WPARAM Char) { return Char >= 0x20 && Char != 0x7F; }

}  // namespace

// ---- TCustomComboBoxEx ----

TComboBoxStyle ComboStyleOf(TComboBoxExStyle Style) {
  switch (Style) {
    case csExSimple: return csSimple;
    case csExDropDownList: return csDropDownList;
    default: return csDropDown;
  }
}

TComboBoxExStyle ComboExStyleOf(TComboBoxStyle Style) {
  switch (Style) {
    case csSimple: return csExSimple;
    case csDropDown: return csExDropDown;
    default: return csExDropDownList;
  }
}

void TCustomComboBoxEx::DeclareProperties(TClassDecl<TCustomComboBoxEx>& d) { DeclareComboBoxExProperties(d); }

// ---- TCustomComboBox: the extended window's part ----

void TCustomComboBox::SetStyleEx(TComboBoxExStyles Value) {
  if (FStyleEx == Value) return;
  FStyleEx = Value;
  SendExtendedStyle();
}

void TCustomComboBox::SendExtendedStyle() {
  if (FHandle && Extended())
    SendMessageW(FHandle, CBEM_SETEXTENDEDSTYLE, AllWindowExStyles(), static_cast<LPARAM>(WindowExStyle(FStyleEx)));
}

bool TCustomComboBox::AutoCompleteBefore(TMessage& M) {
  if (M.Msg != WM_KEYDOWN || (M.WParam != VK_UP && M.WParam != VK_DOWN)) return false;
  if (!FAutoCompleteOptions.Contains(acoUpDownKeyDropsList) || DroppedDown()) return false;
  SetDroppedDown(true);
  M.Result = 0;
  return true;
}

void TCustomComboBox::AutoCompleteAfter(const TMessage& M) {
  if (M.Msg != WM_CHAR || !Typed(M.WParam)) return;
  const bool suggest = FAutoCompleteOptions.Contains(acoAutoSuggest);
  const bool append = FAutoCompleteOptions.Contains(acoAutoAppend);
  if (!suggest && !append) return;
  const HWND edit = EditHandle();
  const std::wstring typed = WindowText(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Only text typed at its end is completed.
  if (typed.empty() || start != end || end != typed.size()) return;
  const bool caseSensitive = FStyleEx.Contains(csExCaseSensitive);
  int found = -1;
  for (int i = 0; i < FItems->Count() && found < 0; ++i)
    if (BeginsWith(FItems->Strings(i), typed, caseSensitive)) found = i;
  if (found < 0) return;
  if (suggest) {
    if (!DroppedDown()) SetDroppedDown(true);
    // Only the list's highlight moves: the text stays what was typed.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(ComboHandle(), &info) && info.hwndList != nullptr)
      SendMessageW(info.hwndList, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
  }
  const std::wstring item = FItems->Strings(found);
  if (append && item.size() > typed.size()) {
    const std::wstring shown = typed + item.substr(typed.size());
    SetWindowTextW(edit, shown.c_str());
    SendMessageW(edit, EM_SETSEL, typed.size(), static_cast<LPARAM>(shown.size()));
  }
}

}  // namespace classlib
