#pragma once
// The parameters of one load. The game's requests carry none: the consent, passed once to the
// SDK, is the only targeting there is. Build one with `AdRequest{}`.
namespace engine {

struct AdRequest {};

}  // namespace engine
