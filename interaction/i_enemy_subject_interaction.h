#pragma once
// IEnemySubjectInteraction: an object an enemy could act on. Declared for completeness of the
// contract; no class implements it and nothing calls it.
class IEnemySubjectInteraction {
 public:
  virtual ~IEnemySubjectInteraction() = default;

  virtual void EnemyHandler() = 0;
};
