/*
 * Hands the designer-set address unchanged to the application object, which does the opening.
 */
#include "ads/link_policy.h"

#include "engine/platform/application.h"

void LinkPolicy::Register(engine::ComponentRegistry& registry) {
  registry.Add<LinkPolicy>("LinkPolicy").Field("_policyUrl", &LinkPolicy::_policyUrl).Method("GoToLink", &LinkPolicy::GoToLink);
}

void LinkPolicy::GoToLink() { engine::Application::Current().OpenURL(_policyUrl); }
