/*
 * Picks one of three parameter references by reading DataStatic::CurrentDifficulty on each call;
 * nothing is cached, so a changed difficulty takes effect at the next call.
 */
#include "flow/difficulty_distributor.h"

#include "flow/data_static.h"

void DifficultyDistributor::Register(engine::ComponentRegistry& registry) {
  registry.Add<DifficultyDistributor>("DifficultyDistributor")
      .Field("_ghostParams", &DifficultyDistributor::_ghostParams)
      .Field("_normalParams", &DifficultyDistributor::_normalParams)
      .Field("_hardParams", &DifficultyDistributor::_hardParams)
      .Getter("GetDiffuculty", [](const DifficultyDistributor& d) {
        // Written through the type's codec, so a reader that asks by name gets the encoded
        // reference.
        return engine::FieldCodec<SODifficultyRef>::Write(d.GetDiffuculty());
      });
}

SODifficultyRef DifficultyDistributor::GetDiffuculty() const {
  switch (DataStatic::CurrentDifficulty) {
    case DataStatic::DifficultyHard: return _hardParams;
    case DataStatic::DifficultyGhost: return _ghostParams;
    default: return _normalParams;
  }
}
