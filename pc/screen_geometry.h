// The shape of the graphics screen: a 64 KiB window at A000h whose first 64000 bytes are the
// visible 320x200 pixels, row by row.
#pragma once

namespace pc {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kVisibleBytes = kScreenWidth * kScreenHeight;
inline constexpr int kWindowBytes = 65536;

}  // namespace pc
