/*
 * Reads files on a worker thread and publishes the results on the main thread. Request gives each
 * call a sequence number and queues a job, or a ready-made failure if the path is refused.
 * RunWorker takes jobs one by one, reads them without holding the lock and queues completions.
 * Deliver then copies nothing but moves each result into the State shared with the caller's
 * handles. _mutex guards the two queues, the sequence number, _reading and _stop; the State
 * results are written on the delivering thread alone.
 */
#include "engine/platform/streaming_asset_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/asset_paths.h"
#include "engine/platform/confined_path.h"

namespace engine {
namespace {

std::atomic<StreamingAssetLoader*> g_current{nullptr};

std::string SystemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

StreamingAssetLoader::StreamingAssetLoader(std::filesystem::path folder) : _folder(std::move(folder)) {
  // The folder is opened once and files are opened relative to this descriptor. A failure is not
  // raised here; it is kept as text and becomes the error of each job read later.
  _folderFd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_folderFd < 0) {
    _folderProblem = "the StreamingAssets folder " + _folder.string() + " cannot be opened (" +
                     SystemReason(errno) + ")";
  }
}

StreamingAssetLoader::~StreamingAssetLoader() {
  {
    std::lock_guard lock(_mutex);
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep.
    _stop = true;
  }
  _wake.notify_all();
  // The join must come before the close, because a read in progress still uses _folderFd.
  if (_worker.joinable()) _worker.join();
  if (_folderFd >= 0) ::close(_folderFd);
  StreamingAssetLoader* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

StreamingAssetRequest StreamingAssetLoader::Request(std::string_view relativePath) {
  auto state = std::make_shared<StreamingAssetRequest::State>();
  state->Path = std::string(relativePath);
  ++_undelivered;
  std::string refusal = ConfinedPath::Check(relativePath);
  {
    std::lock_guard lock(_mutex);
    // Refused and queued requests share one numbering, which lets Deliver restore the order of the
    // calls.
    uint64_t sequence = _nextSequence++;
    if (!refusal.empty()) {
      // Path text from data may hold anything; the message quotes at most a bounded prefix.
      std::string shown = state->Path.substr(0, 200);
      for (char& c : shown) {
        // Control characters such as a newline would break up the log line. The unsigned cast
        // keeps bytes from 0x80 up, which may be negative as char, from being replaced too.
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
      }
      _completed.push_back({sequence, state, "streaming asset \"" + shown + "\" refused: " + refusal, {}});
    } else {
      _jobs.push_back({sequence, state});
    }
  }
  if (refusal.empty()) {
    // The job is already queued, so a newly started worker finds it even if the notification comes
    // before it waits.
    if (!_worker.joinable()) _worker = std::thread([this] { RunWorker(); });
    _wake.notify_one();
  }
  return StreamingAssetRequest(std::move(state));
}

void StreamingAssetLoader::RunWorker() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
    // Stop wins over waiting jobs, so the rest of the queue is abandoned.
    if (_stop) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // The job stays counted as unfinished until its completion is queued.
    ++_reading;
    lock.unlock();
    Completion completion = Read(job);
    lock.lock();
    --_reading;
    // Done under the same lock as the decrement, so FinishAndDeliverAll never sees an idle worker
    // whose result is not yet queued.
    _completed.push_back(std::move(completion));
    _finished.notify_all();
  }
}

// Runs without the lock: it uses only members fixed since construction and the request's Path,
// which is not changed after queuing.
StreamingAssetLoader::Completion StreamingAssetLoader::Read(const Job& job) const {
  Completion completion{job.Sequence, job.Target, {}, {}};
  const std::string& relative = job.Target->Path;
  std::string shown = (_folder / relative).string();
  if (_folderFd < 0) {
    completion.Error = "cannot read streaming asset " + relative + ": " + _folderProblem;
    return completion;
  }
  std::string problem;
  int fd = ConfinedPath::Open(_folderFd, relative, problem);
  if (fd < 0) {
    completion.Error = "cannot read streaming asset " + shown + ": " + problem;
    return completion;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    completion.Error = "cannot read streaming asset " + shown + ": not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > MAX_FILE_BYTES) {
    completion.Error = "cannot read streaming asset " + shown + ": " + std::to_string(info.st_size) +
                       " bytes, over the " + std::to_string(MAX_FILE_BYTES) + "-byte limit";
  } else {
    // Sized from fstat to avoid regrowth; the loop still reads to the end of the file, whatever
    // size was reported.
    completion.Text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        completion.Error = "cannot read streaming asset " + shown + ": " + SystemReason(errno);
        completion.Text.clear();
        break;
      }
      if (got == 0) break;
      // Tested before appending, so Text never exceeds the limit of 67108864 bytes; a file of
      // exactly that size passes.
      if (completion.Text.size() + static_cast<size_t>(got) > MAX_FILE_BYTES) {
        completion.Error = "cannot read streaming asset " + shown + ": over the " +
                           std::to_string(MAX_FILE_BYTES) + "-byte limit";
        completion.Text.clear();
        break;
      }
      completion.Text.append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  return completion;
}

void StreamingAssetLoader::DeliverPending() {
  std::vector<Completion> completions;
  {
    std::lock_guard lock(_mutex);
    // Swapping keeps the lock short; logging and publishing happen after it is released.
    completions.swap(_completed);
  }
  Deliver(std::move(completions));
}

void StreamingAssetLoader::FinishAndDeliverAll() {
  std::vector<Completion> completions;
  {
    std::unique_lock lock(_mutex);
    // True at once when no job was ever queued, so this does not hang without a worker.
    _finished.wait(lock, [this] { return _jobs.empty() && _reading == 0; });
    completions.swap(_completed);
  }
  Deliver(std::move(completions));
}

void StreamingAssetLoader::Deliver(std::vector<Completion> completions) {
  // A refusal is queued at once and can overtake an earlier read: completions 1, 0 are published
  // as 0, 1.
  std::sort(completions.begin(), completions.end(),
            [](const Completion& a, const Completion& b) { return a.Sequence < b.Sequence; });
  for (Completion& completion : completions) {
    StreamingAssetRequest::State& state = *completion.Target;
    // Logged first, because the move below takes the text away.
    if (!completion.Error.empty()) LogWarning(completion.Error);
    state.Error = std::move(completion.Error);
    state.Text = std::move(completion.Text);
    state.Done = true;
    --_undelivered;
  }
}

size_t StreamingAssetLoader::Undelivered() const { return _undelivered; }

StreamingAssetLoader& StreamingAssetLoader::Current() {
  if (StreamingAssetLoader* current = g_current.load()) return *current;
  static StreamingAssetLoader fallback{AssetPaths::StreamingAssets()};
  static std::atomic<bool> warned{false};
  if (!warned.exchange(true)) {
    LogWarning("StreamingAssetLoader::Current() used before the engine set up its loader: requests will not finish");
  }
  return fallback;
}

void StreamingAssetLoader::SetCurrent(StreamingAssetLoader* loader) { g_current.store(loader); }

}  // namespace engine
