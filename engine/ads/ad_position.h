#pragma once
// Where a banner sits on the screen: centred horizontally at the top or bottom edge.
#include <string_view>

namespace engine {

enum class AdPosition { TopCenter, BottomCenter };

constexpr std::string_view AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::TopCenter: return "top-center";
    case AdPosition::BottomCenter: return "bottom-center";
  }
  return "bottom-center";
}

}  // namespace engine
