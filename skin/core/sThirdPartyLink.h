#pragma once
// A foreign component suite skinned along with the program links in here: the skin manager tells
// it whether a skin is active and asks it to refresh after every new skin, and the control
// broadcast leaves out the controls the suite claims as its own. Nothing in this program sets them.
namespace classlib {
class TControl;
}

namespace skin {

inline void (*InitDevEx)(bool Active) = nullptr;
inline void (*RefreshDevEx)() = nullptr;
// True: the suite skins Control itself, and skin commands broadcast to controls pass it by.
inline bool (*CheckDevEx)(classlib::TControl* Control) = nullptr;

}  // namespace skin
