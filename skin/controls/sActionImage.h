#pragma once
// What a glyph button takes from its action: the action's image, drawn from the images of the
// action's list. The bitmap button and the speed button both follow their action this way.
#include "classlib/ActnList.h"

namespace skin {

// Button: any button with SetImages and SetImageIndex. An action outside a list leaves the
// button's images as they are.
template <class Button>
void TakeActionImage(Button& B, const classlib::TCustomAction& Action) {
  if (classlib::TActionList* list = Action.ActionList()) B.SetImages(list->Images());
  B.SetImageIndex(Action.ImageIndex());
}

}  // namespace skin
