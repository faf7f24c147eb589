#include "skin/core/acAnimLink.h"

namespace skin {

namespace {

TacControlAnimLink g_animLink;
bool (*g_compositionProbe)() = nullptr;

}  // namespace

void SetControlAnimLink(const TacControlAnimLink& Link) {
  const bool whole =
      Link.Prepare != nullptr && Link.Show != nullptr && Link.CoverUp != nullptr && Link.FreeCover != nullptr;
  g_animLink = whole ? Link : TacControlAnimLink{};
}

const TacControlAnimLink& ControlAnimLink() { return g_animLink; }

void SetCompositionProbe(bool (*Probe)()) { g_compositionProbe = Probe; }

bool CompositionEnabled() { return g_compositionProbe != nullptr && g_compositionProbe(); }

}  // namespace skin
