#include "skin/controls/sCurrencyEdit.h"

#include "classlib/Messages.h"

namespace skin {

namespace {

// Above and below the text: a 3D border's two pixels and two of margin, or a flat border's one.
int VerticalFrame(const TsCurrencyEdit& e) {
  if (e.BorderStyle() == classlib::bsNone) return 0;
  return e.Ctl3D() ? 8 : 6;
}

}  // namespace

TsCurrencyEdit::TsCurrencyEdit(classlib::TComponent* AOwner) : TsCustomNumEdit(AOwner) {
  SkinData()->COC = 41;
  SetWidth(80);
  if (TsEditButton* b = Button()) {
    // No button: it stays in the edit with no width.
    ControlState += classlib::csCreating;
    b->SetParent(nullptr);
    b->SetWidth(0);
    b->SetParent(this);
    ControlState -= classlib::csCreating;
  }
  AdjustHeight();
}

void TsCurrencyEdit::DeclareProperties(classlib::TClassDecl<TsCurrencyEdit>& d) {
  // Always stored: a default of true, against the false every edit is made with, would drop a
  // true from a description written out and leave the edit off when it is read again.
  d.Bool(L"AutoSize", &TsCurrencyEdit::AutoSize, &TsCurrencyEdit::SetAutoSize, true).NoDefault();
}

void TsCurrencyEdit::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  AdjustHeight();
}

void TsCurrencyEdit::AdjustHeight() {
  if (!FAutoSize || ComponentState().Contains(classlib::csLoading)) return;
  SetHeight(Font()->LineHeight() + VerticalFrame(*this));
}

void TsCurrencyEdit::CreateParams(classlib::TCreateParams& Params) {
  TsCustomNumEdit::CreateParams(Params);
  Params.Style &= ~static_cast<DWORD>(ES_MULTILINE);
}

// A border style or 3D setting takes effect with a new window, and so does the height it needs.
void TsCurrencyEdit::CreateWnd() {
  TsCustomNumEdit::CreateWnd();
  AdjustHeight();
}

void TsCurrencyEdit::Loaded() {
  TsCustomNumEdit::Loaded();
  AdjustHeight();
}

void TsCurrencyEdit::WndProc(classlib::TMessage& M) {
  const UINT msg = M.Msg;
  TsCustomNumEdit::WndProc(M);
  if (msg == classlib::CM_FONTCHANGED) AdjustHeight();
}

void RegisterCurrencyEditClasses() {
  RegisterNumEditClasses();
  classlib::RegisterClass<TsCurrencyEdit, TsCustomNumEdit>(L"TsCurrencyEdit");
}

}  // namespace skin
