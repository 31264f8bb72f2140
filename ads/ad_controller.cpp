/*
 * Registers the component by name, with no fields or methods exposed.
 */
#include "ads/ad_controller.h"

void AdController::Register(engine::ComponentRegistry& registry) { registry.Add<AdController>("AdController"); }
