#include "app/window/light_selection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace app::window {

std::vector<ShadedLight> GatherLights() {
  std::vector<ShadedLight> out;
  for (engine::Light* light : engine::Light::AllLights()) {
    if (!light->IsActiveAndEnabled() || light->intensity <= 0.0f) continue;
    ShadedLight s;
    s.Type = light->type;
    s.Position = light->GetTransform().Position();
    s.Direction = light->GetTransform().Forward();
    s.Radiance = engine::Vector3(light->color) * light->intensity;
    s.Range = std::max(light->range, 0.01f);
    float half = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * engine::math::DEG_TO_RAD;
    s.CosOuter = std::cos(half);
    // The last fifth of the cone fades out, so a spot has a soft rim instead of a hard edge.
    s.CosInner = std::cos(half * 0.8f);
    out.push_back(s);
  }
  return out;
}

std::vector<int> SelectLights(const std::vector<ShadedLight>& lights, const engine::Vector3& center, float radius,
                              int maxCount) {
  struct Candidate {
    int Index;
    float Score;
  };
  std::vector<Candidate> candidates;
  for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
    const ShadedLight& l = lights[i];
    float brightness = std::max({l.Radiance.x, l.Radiance.y, l.Radiance.z});
    if (l.Type == engine::LightType::Directional) {
      // Above every local light: the sun or moon lights everything it reaches.
      candidates.push_back({i, 1e30f + brightness});
      continue;
    }
    float gap = std::max(0.0f, glm::length(l.Position - center) - std::max(radius, 0.0f));
    if (gap >= l.Range) continue;
    float falloff = 1.0f - gap / l.Range;
    candidates.push_back({i, brightness * falloff * falloff});
  }
  // Equal scores keep the scene's order, so the choice does not flicker between frames.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.Score > b.Score; });
  std::vector<int> out;
  for (const Candidate& c : candidates) {
    if (static_cast<int>(out.size()) >= maxCount) break;
    out.push_back(c.Index);
  }
  return out;
}

}  // namespace app::window
