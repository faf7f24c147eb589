// The main window's description as the program carries it, without its event bindings: the
// program's handlers talk to the unit, which these tests do not have.
#pragma once

#include <windows.h>

#include <cwctype>
#include <string_view>

#include "classlib/FormReader.h"
#include "classlib/ResourceStream.h"

namespace apptest {

inline classlib::forms::ObjectNode MainWindowDescription() {
  classlib::TResourceStream stream(GetModuleHandleW(nullptr), L"TFORM1");
  const auto* bytes = reinterpret_cast<const char*>(stream.Memory());
  classlib::forms::ObjectNode node =
      classlib::forms::ReadForm(std::string_view(bytes, static_cast<std::size_t>(stream.Size())));
  struct {
    void operator()(classlib::forms::ObjectNode& n) const {
      std::erase_if(n.properties, [](const classlib::forms::Property& p) {
        return p.name.size() > 2 && p.name.starts_with(L"On") && std::iswupper(p.name[2]);
      });
      for (classlib::forms::ObjectNode& child : n.children) (*this)(child);
    }
  } dropBindings;
  dropBindings(node);
  return node;
}

}  // namespace apptest
