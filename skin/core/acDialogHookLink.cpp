#include "skin/core/acDialogHookLink.h"

namespace skin {

namespace {

TacDialogHookLink g_dialogHookLink;

}  // namespace

void SetDialogHookLink(const TacDialogHookLink& Link) { g_dialogHookLink = Link; }

const TacDialogHookLink& DialogHookLink() { return g_dialogHookLink; }

std::vector<HWND> VisibleSkinnedDialogs() {
  return g_dialogHookLink.VisibleDialogs != nullptr ? g_dialogHookLink.VisibleDialogs() : std::vector<HWND>{};
}

}  // namespace skin
