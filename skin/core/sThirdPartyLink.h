#pragma once
// A foreign component suite skinned along with the program links in here: the skin manager tells
// it whether a skin is active and asks it to refresh after every new skin. Nothing in this program
// sets them.
namespace skin {

inline void (*InitDevEx)(bool Active) = nullptr;
inline void (*RefreshDevEx)() = nullptr;

}  // namespace skin
