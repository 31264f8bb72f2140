#pragma once
// MeshRenderer: draws a built-in primitive or an OBJ mesh with a material.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"

namespace engine {

class MeshRenderer : public Behaviour {
 public:
  static void Register(ComponentRegistry& registry);
  static const std::vector<MeshRenderer*>& AllRenderers();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The mesh named by `mesh`: a primitive name ("box") or an OBJ path under assets/.
  std::shared_ptr<const MeshData> GetMesh() const { return _meshData; }
  void SetMesh(const std::string& nameOrPath);

  std::string mesh = "box";
  MaterialRef material;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies the material colour
  bool castShadows = true;

 private:
  std::shared_ptr<const MeshData> _meshData;
};

}  // namespace engine
