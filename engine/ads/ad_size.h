#pragma once
// The size of a banner in density-independent pixels.
namespace engine {

struct AdSize {
  int Width = 320;  // > 0
  int Height = 50;  // > 0

  // The standard phone banner.
  static constexpr AdSize Banner() { return AdSize{320, 50}; }

  friend constexpr bool operator==(const AdSize&, const AdSize&) = default;
};

}  // namespace engine
