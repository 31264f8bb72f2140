#pragma once
// Reads files of assets/StreamingAssets on one worker thread and hands the results to the main
// thread at the next frame start (DeliverPending), so request handlers run as plain main-thread
// code. Requests are read in the order they were made, and each delivery publishes its results
// in that order too.
//
// Paths are relative to the StreamingAssets folder; a path that would leave it ("..", absolute,
// a symbolic link pointing out) fails with an error and nothing outside is touched.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/streaming_asset_request.h"

namespace engine {

class StreamingAssetLoader {
 public:
  // Files larger than this fail with an error instead of being read (bytes).
  static constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

  // `folder` is the StreamingAssets folder, normally AssetPaths::StreamingAssets(). The worker
  // starts with the first request.
  explicit StreamingAssetLoader(std::filesystem::path folder);
  // Stops the worker after the read in progress; undelivered requests stay not done.
  ~StreamingAssetLoader();
  StreamingAssetLoader(const StreamingAssetLoader&) = delete;
  StreamingAssetLoader& operator=(const StreamingAssetLoader&) = delete;

  // Queues a read. A refused path completes with its error at the next delivery, like any other
  // failure, never at once.
  StreamingAssetRequest Request(std::string_view relativePath);

  // Publishes every finished request (start of each frame). Failures are also logged.
  void DeliverPending();
  // Waits for every request made so far, then delivers them all: for runs that must be
  // repeatable frame by frame (the headless runner) and for tests.
  void FinishAndDeliverAll();

  // Requests made and not yet delivered.
  size_t Undelivered() const;
  const std::filesystem::path& Folder() const { return _folder; }

  // The engine's loader. Before SetCurrent, a loader over AssetPaths::StreamingAssets() that
  // nobody delivers is returned (with a warning once), so requests made then never finish.
  static StreamingAssetLoader& Current();
  // Not owning; a destroyed current loader clears itself.
  static void SetCurrent(StreamingAssetLoader* loader);

 private:
  struct Job {
    uint64_t Sequence = 0;
    std::shared_ptr<StreamingAssetRequest::State> Target;
  };
  struct Completion {
    uint64_t Sequence = 0;
    std::shared_ptr<StreamingAssetRequest::State> Target;
    std::string Error;
    std::string Text;
  };

  void RunWorker();
  Completion Read(const Job& job) const;
  void Deliver(std::vector<Completion> completions);

  std::filesystem::path _folder;
  int _folderFd = -1;
  std::string _folderProblem;

  mutable std::mutex _mutex;
  std::condition_variable _wake;      // worker: a job arrived or stop
  std::condition_variable _finished;  // main thread: a completion arrived
  std::deque<Job> _jobs;
  std::vector<Completion> _completed;
  uint64_t _nextSequence = 0;
  size_t _reading = 0;
  bool _stop = false;
  // Main thread only.
  size_t _undelivered = 0;
  std::thread _worker;
};

}  // namespace engine
