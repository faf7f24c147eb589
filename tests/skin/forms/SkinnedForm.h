// A form of the class library with a skin provider on the given manager, its window made but not
// shown: the start of the frame, border and animation tests.
#pragma once

#include "classlib/Forms.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin::test {

inline TsSkinProvider* MakeSkinnedForm(Owned<classlib::TForm>& Form, TsSkinManager* Manager, const wchar_t* Caption,
                                       classlib::TRect Bounds, classlib::TFormBorderStyle Style = classlib::bsSizeable) {
  RegisterSkinProviderClasses();
  Form.reset(classlib::Create<classlib::TForm>(nullptr));
  Form->SetBorderStyle(Style);
  Form->SetBounds(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
  Form->SetCaption(Caption);
  Form->HandleNeeded();
  TsSkinProvider* provider = classlib::Create<TsSkinProvider>(Form.get());
  provider->SkinData()->SetSkinManager(Manager);
  provider->PrepareForm();
  return provider;
}

}  // namespace skin::test
