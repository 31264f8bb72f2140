/*
 * Forwards new requests to the current loader and lets handles without a state answer with empty
 * text.
 */
#include "engine/platform/streaming_asset_request.h"

#include "engine/platform/streaming_asset_loader.h"

namespace engine {
namespace {

// Static, so the returned reference stays valid after the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

StreamingAssetRequest StreamingAssetRequest::Start(std::string_view relativePath) {
  return StreamingAssetLoader::Current().Request(relativePath);
}

const std::string& StreamingAssetRequest::Error() const { return _state ? _state->Error : Empty(); }
const std::string& StreamingAssetRequest::Text() const { return _state ? _state->Text : Empty(); }
const std::string& StreamingAssetRequest::Path() const { return _state ? _state->Path : Empty(); }

}  // namespace engine
