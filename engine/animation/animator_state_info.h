#pragma once
// AnimatorStateInfo: what a query sees of a playing state (a snapshot, valid until the next
// evaluation changes it).
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  std::string Name;      // short name; empty when there is no state
  std::string FullName;  // "Base Layer.<Name>"
  // Seconds one pass of the state takes at its current playback speed (state speed × speed
  // parameter); the authored length when that speed is 0.
  float Length = 0.0f;
  // Integer part: completed loops; fraction: progress in the current loop. A state that does
  // not loop keeps counting past 1 while it stays current.
  float NormalizedTime = 0.0f;
  bool Loop = false;
  float Speed = 0.0f;  // state speed × speed parameter

  // True for the short name ("Attack") or the full name ("Base Layer.Attack").
  bool IsName(std::string_view name) const { return !Name.empty() && (name == Name || name == FullName); }
};

}  // namespace engine
