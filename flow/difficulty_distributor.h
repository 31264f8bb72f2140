#pragma once
// DifficultyDistributor: on the old-woman enemy's object, hands out the parameter asset of the
// chosen difficulty. A game scene started before the main menu read the difficulty (0) gets the
// normal one.
#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "flow/s_o_difficulty.h"
#include "flow/s_o_difficulty_codec.h"

class DifficultyDistributor : public engine::Behaviour {
 public:
  static void Register(engine::ComponentRegistry& registry);

  // _hardParams on hard, _ghostParams on ghost, _normalParams for any other value.
  SODifficultyRef GetDiffuculty() const;

  // Designer-set: the three SOVelkaDifficulty assets.
  SODifficultyRef _ghostParams;
  SODifficultyRef _normalParams;
  SODifficultyRef _hardParams;
};
