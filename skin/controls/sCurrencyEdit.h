#pragma once
// The skinned currency edit: a numeric edit without a button or a popup, on one line, whose height
// follows its font when AutoSize is on. Win32 only.
#include "skin/controls/sCurrEdit.h"

namespace skin {

class TsCurrencyEdit : public TsCustomNumEdit {
 public:
  explicit TsCurrencyEdit(classlib::TComponent* AOwner);
  std::wstring ClassName() const override { return L"TsCurrencyEdit"; }
  static void DeclareProperties(classlib::TClassDecl<TsCurrencyEdit>& d);
  bool HasGlyphButton() const override { return false; }
  void PopupWindowShow() override {}

  // The height is one line of the font with the border and its margins. Off as made, as the
  // combo edit leaves it.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);

 protected:
  void CreateParams(classlib::TCreateParams& Params) override;
  void CreateWnd() override;
  void Loaded() override;
  void WndProc(classlib::TMessage& Message) override;

 private:
  void AdjustHeight();

  bool FAutoSize = false;
};

void RegisterCurrencyEditClasses();

}  // namespace skin
