#include "skin/core/acAnimLink.h"

namespace skin {

namespace {

TacControlAnimLink g_link;
bool (*g_compositionProbe)() = nullptr;

}  // namespace

void SetControlAnimLink(const TacControlAnimLink& Link) {
  const bool whole =
      Link.Prepare != nullptr && Link.Show != nullptr && Link.CoverUp != nullptr && Link.FreeCover != nullptr;
  g_link = whole ? Link : TacControlAnimLink{};
}

const TacControlAnimLink& ControlAnimLink() { return g_link; }

void SetCompositionProbe(bool (*Probe)()) { g_compositionProbe = Probe; }

bool CompositionEnabled() { return g_compositionProbe != nullptr && g_compositionProbe(); }

}  // namespace skin
