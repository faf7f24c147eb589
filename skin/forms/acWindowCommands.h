#pragma once
// Which of a window's commands its skinned system menu shows and enables: asked of the menus and,
// for a standard dialog, of the dialog's frame handler.

namespace skin {

class IacWindowCommands {
 public:
  virtual ~IacWindowCommands() = default;
  virtual bool VisibleClose() const = 0;
  virtual bool VisibleMax() const = 0;
  virtual bool VisibleMin() const = 0;
  virtual bool EnabledMax() const = 0;
  virtual bool EnabledMin() const = 0;
  virtual bool EnabledRestore() const = 0;
};

}  // namespace skin
