/*
 * Ties an ad's lifetime to the hub and the provider: construction registers and announces it, and
 * Destroy undoes both. The ad holds the hub weakly, so it can outlive its SDK and then merely logs
 * a warning when used.
 */
#include "engine/ads/ad_object.h"

#include <string>

#include "engine/ads/internal/ad_hub.h"
#include "engine/core/log.h"

namespace engine {

AdObject::AdObject(const std::shared_ptr<AdHub>& hub, AdSlot slot)
    : _hub(hub), _format(slot.Format), _blockId(slot.BlockId) {
  _id = hub->Register(*this);
  // The provider knows the ad only by this id, so it must be in the slot before Create.
  slot.Ad = _id;
  hub->Provider().Create(slot);
}

AdObject::~AdObject() { Destroy(); }

void AdObject::Destroy() {
  if (_destroyed) return;
  // Set before anything else, so a repeated call, including the destructor's, returns at once.
  _destroyed = true;
  std::shared_ptr<AdHub> hub = _hub.lock();
  if (!hub) return;
  LogCall("destroy");
  hub->Unregister(_id);
  hub->Provider().Destroy(_id);
  _hub.reset();
}

bool AdObject::IsDestroyed() const { return _destroyed || _hub.expired(); }

std::shared_ptr<AdHub> AdObject::HubFor(std::string_view operation) const {
  std::shared_ptr<AdHub> hub = _destroyed ? nullptr : _hub.lock();
  if (!hub) {
    LogWarning("ads: " + std::string(AdFormatName(_format)) + " " + std::string(operation) + " on " + _blockId +
               " ignored: the ad was destroyed" + (_destroyed ? "" : " with its SDK") +
               "; create a new one to show another ad");
  }
  return hub;
}

void AdObject::LogCall(std::string_view what) const {
  LogInfo("ads: " + std::string(AdFormatName(_format)) + " " + std::string(what));
}

}  // namespace engine
