#pragma once
// A read of one file in assets/StreamingAssets, made by a StreamingAssetLoader on its worker
// thread. The handle is polled on the main thread: IsDone, Error and Text change only inside
// StreamingAssetLoader::DeliverPending, which the engine calls at the start of each frame, so a
// result appears at a frame start and never in the middle of a frame.
//
// A cheap copyable handle; copies share one request. Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class StreamingAssetRequest {
 public:
  // An empty handle: never done.
  StreamingAssetRequest() = default;

  // Starts a read through StreamingAssetLoader::Current().
  static StreamingAssetRequest Start(std::string_view relativePath);

  bool IsValid() const { return _state != nullptr; }
  // True once the read finished, well or not.
  bool IsDone() const { return _state && _state->Done; }
  // Empty while pending and after a good read; else what went wrong, naming the path.
  const std::string& Error() const;
  // The file's bytes after a good read; empty otherwise.
  const std::string& Text() const;
  // The path as requested, relative to StreamingAssets.
  const std::string& Path() const;

 private:
  friend class StreamingAssetLoader;
  struct State {
    std::string Path;
    bool Done = false;
    std::string Error;
    std::string Text;
  };
  explicit StreamingAssetRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}

  std::shared_ptr<State> _state;
};

}  // namespace engine
