#pragma once
// SODifficulty: the base of the designer-made difficulty assets (assets/difficulty/*.json). Scene
// fields hold them as SODifficultyRef; s_o_difficulty_codec.h reads them from an asset path.
#include <memory>

class SODifficulty {
 public:
  virtual ~SODifficulty() = default;
};

using SODifficultyRef = std::shared_ptr<SODifficulty>;
