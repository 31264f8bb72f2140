/*
 * Gives the tests a Recorder behaviour that turns each hook call into a "label:hook" string in a
 * Journal, so that order and counts can be checked as plain text.
 */
#pragma once
// A behaviour that writes each hook it receives into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace core_test {

struct Journal {
  std::vector<std::string> entries;
  void Add(const std::string& e) { entries.push_back(e); }
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : entries) n += x == e;
    return n;
  }
  // Gives the position of the first match, so repeated hooks such as "frame" compare by their
  // earliest call; -1 means absent.
  int IndexOf(const std::string& e) const {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i] == e) return static_cast<int>(i);
    return -1;
  }
};

class Recorder : public engine::Behaviour {
 public:
  Recorder() = default;
  Recorder(Journal* journal, std::string label) : _journal(journal), _label(std::move(label)) {}
  void OnCreate() override { Add("create"); }
  void OnEnable() override { Add("enable"); }
  void OnStart() override {
    Add("start");
    // Recorded first, so "start" precedes the "disable" this call triggers.
    if (deactivateOnStart) GetSceneObject().SetActive(false);
  }
  void OnPhysicsStep() override { Add("physics"); }
  void OnFrame() override { Add("frame"); }
  void OnLateFrame() override { Add("late"); }
  void OnDisable() override { Add("disable"); }
  void OnDestroy() override { Add("destroy"); }

  bool deactivateOnStart = false;

 private:
  void Add(const std::string& hook) {
    // A default-constructed recorder has no journal and records nothing.
    if (_journal) _journal->Add(_label + ":" + hook);
  }
  // Not owned; must outlive the hook calls.
  Journal* _journal = nullptr;
  std::string _label;
};

}  // namespace core_test
