/*
 * Checks the loader for streaming assets and the request handles it gives out. Requests are queued
 * on a loader and read by a worker, but a handle changes only when the test calls DeliverPending
 * or FinishAndDeliverAll, so the tests queue first, deliver next and look at the handles last.
 * Refusals and read failures take the same route as results and arrive as an error text. Paths
 * that try to leave the folder are also watched from outside, to show that the target was not even
 * opened.
 */
#include "engine/platform/streaming_asset_request.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/platform/confined_path.h"
#include "engine/platform/streaming_asset_loader.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/streaming_assets_fixture.h"

namespace engine {
namespace {

class StreamingAssetRequestTest : public ::testing::Test {
 protected:
  test::StreamingAssetsFixture _tree;
  test::LogCapture _log;
  // Must stay declared after _tree: members are built in declaration order and this initializer
  // asks _tree for its folder. It is also destroyed first, while the files still exist.
  StreamingAssetLoader _loader{_tree.Folder()};
};

TEST_F(StreamingAssetRequestTest, AResultAppearsOnlyAtTheNextDelivery) {
  StreamingAssetRequest request = _loader.Request("hello.txt");
  StreamingAssetRequest refused = _loader.Request("../secret/secret.txt");
  // Give the worker ample time: without a delivery nothing may change, not even a refusal.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(request.IsDone());
  EXPECT_FALSE(refused.IsDone());
  // The refused path counts as well, although its ".." could have been rejected without touching
  // the disk.
  EXPECT_EQ(_loader.Undelivered(), 2u);

  // At most 1000 rounds of 5 ms, about five seconds, so a stuck worker fails the assertion below
  // instead of hanging the test.
  for (int frame = 0; frame < 1000 && !request.IsDone(); ++frame) {
    _loader.DeliverPending();
    if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), "");
  EXPECT_EQ(request.Text(), "hello\n");
  EXPECT_EQ(request.Path(), "hello.txt");
  // No further delivery was made, so the refusal must have arrived no later than the read
  // requested before it.
  EXPECT_TRUE(refused.IsDone());
  EXPECT_EQ(_loader.Undelivered(), 0u);
}

TEST_F(StreamingAssetRequestTest, ReadsFilesInsideTheFolder) {
  // The third path is another spelling of the second: "./" and the doubled slash must not change
  // which file is found.
  const std::pair<const char*, const char*> cases[] = {
      {"hello.txt", "hello\n"},
      {"lang/en.json", "{\"start\":\"Start\"}"},
      {"./lang//en.json", "{\"start\":\"Start\"}"},
      {"empty.txt", ""},
  };
  std::vector<StreamingAssetRequest> requests;
  for (const auto& [path, text] : cases) requests.push_back(_loader.Request(path));
  // Where the kernel can keep the lookup inside, links that stay inside are followed.
  StreamingAssetRequest link = _loader.Request("link-inside.txt");
  _loader.FinishAndDeliverAll();
  for (size_t i = 0; i < requests.size(); ++i) {
    ASSERT_TRUE(requests[i].IsDone()) << cases[i].first;
    EXPECT_EQ(requests[i].Error(), "") << cases[i].first;
    EXPECT_EQ(requests[i].Text(), cases[i].second) << cases[i].first;
  }
  ASSERT_TRUE(link.IsDone());
  // Without the kernel's check even this harmless link has to be refused, with an error that names
  // symbolic links as the reason.
  if (ConfinedPath::KernelCheckAvailable()) {
    EXPECT_EQ(link.Text(), "hello\n") << link.Error();
    EXPECT_FALSE(_log.Any("WARN"));
  } else {
    EXPECT_NE(link.Error().find("symbolic link"), std::string::npos) << link.Error();
  }
}

TEST_F(StreamingAssetRequestTest, PathsLeavingTheFolderFailWithoutOpeningAnythingOutside) {
  // inotify sees every open and read of the files outside, also one the kernel started.
  int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Added after the fixture has written secret.txt, so that write is not among the events, and
  // before the first request, so no open can slip past.
  ASSERT_GE(::inotify_add_watch(watch, _tree.Outside().c_str(), IN_OPEN | IN_ACCESS), 0);

  // Each path is paired with a fragment its error must contain. "lang/../../secret" goes down one
  // level and up two, which its text already shows; the paths through links look harmless and only
  // lead out once a link is followed.
  const std::pair<std::string, const char*> cases[] = {
      {"../secret/secret.txt", "'..'"},
      {"lang/../../secret/secret.txt", "'..'"},
      {(_tree.Outside() / "secret.txt").string(), "absolute"},
      {"link-out-absolute.txt", "outside"},
      {"link-out-relative.txt", "outside"},
      {"folder-out/secret.txt", "outside"},
      {"root/etc/passwd", "outside"},
      {"", "empty"},
  };
  std::vector<StreamingAssetRequest> requests;
  for (const auto& [path, reason] : cases) requests.push_back(_loader.Request(path));
  _loader.FinishAndDeliverAll();
  for (size_t i = 0; i < requests.size(); ++i) {
    const std::string& path = cases[i].first;
    ASSERT_TRUE(requests[i].IsDone()) << path;
    EXPECT_NE(requests[i].Error().find(cases[i].second), std::string::npos) << path << ": " << requests[i].Error();
    EXPECT_EQ(requests[i].Text(), "") << path;
    // A refusal must also reach the log, as a warning containing the same text the handle reports.
    EXPECT_TRUE(_log.Has("WARN", {requests[i].Error()})) << path;
  }
  char events[4096];
  // The descriptor is non-blocking, so an empty queue gives -1 with EAGAIN, while a recorded open
  // would give a positive byte count.
  EXPECT_EQ(::read(watch, events, sizeof events), -1) << "a file outside StreamingAssets was opened";
  EXPECT_EQ(errno, EAGAIN);
  ::close(watch);
}

TEST_F(StreamingAssetRequestTest, AMissingFileOrSomethingOtherThanAFileIsAnErrorNamingThePath) {
  // Nothing ever writes to this fifo, so an ordinary blocking open would stall the worker, and
  // FinishAndDeliverAll with it.
  ASSERT_EQ(::mkfifo((_tree.Folder() / "pipe").c_str(), 0600), 0);
  // Sparse: over the size limit without using the disk.
  test::WriteBytes(_tree.Folder() / "huge.bin", "");
  // One byte past the limit, the smallest size that must be refused.
  std::filesystem::resize_file(_tree.Folder() / "huge.bin", StreamingAssetLoader::MAX_FILE_BYTES + 1);
  StreamingAssetRequest missing = _loader.Request("lang/missing.json");
  StreamingAssetRequest folder = _loader.Request("lang");
  StreamingAssetRequest pipe = _loader.Request("pipe");
  StreamingAssetRequest huge = _loader.Request("huge.bin");
  _loader.FinishAndDeliverAll();
  ASSERT_TRUE(missing.IsDone());
  // The error gives the full path on disk, not just the relative one that was requested.
  EXPECT_NE(missing.Error().find((_tree.Folder() / "lang" / "missing.json").string()), std::string::npos)
      << missing.Error();
  EXPECT_NE(missing.Error().find("No such file"), std::string::npos) << missing.Error();
  EXPECT_EQ(missing.Text(), "");
  ASSERT_TRUE(folder.IsDone());
  EXPECT_NE(folder.Error().find("not a regular file"), std::string::npos) << folder.Error();
  ASSERT_TRUE(pipe.IsDone());
  EXPECT_NE(pipe.Error().find("not a regular file"), std::string::npos) << pipe.Error();
  ASSERT_TRUE(huge.IsDone());
  EXPECT_NE(huge.Error().find("-byte limit"), std::string::npos) << huge.Error();
  EXPECT_EQ(huge.Text(), "");
}

TEST(StreamingAssetLoader, AMissingStreamingAssetsFolderFailsEveryRequestWithItsPath) {
  test::LogCapture log;
  test::TempFolder root;
  // The folder was never created. Constructing the loader must still work; the problem is reported
  // by the request.
  StreamingAssetLoader loader(root / "StreamingAssets");
  StreamingAssetRequest request = loader.Request("hello.txt");
  loader.FinishAndDeliverAll();
  ASSERT_TRUE(request.IsDone());
  EXPECT_NE(request.Error().find((root / "StreamingAssets").string()), std::string::npos) << request.Error();
}

TEST(StreamingAssetLoader, ManyRequestsAllCompleteAndALoaderCanBeDestroyedWithReadsPending) {
  test::LogCapture log;
  test::StreamingAssetsFixture tree;
  for (int i = 0; i < 50; ++i) test::WriteBytes(tree.Folder() / ("file" + std::to_string(i)), std::to_string(i));
  {
    StreamingAssetLoader loader(tree.Folder());
    std::vector<StreamingAssetRequest> requests;
    for (int i = 0; i < 50; ++i) requests.push_back(loader.Request("file" + std::to_string(i)));
    loader.FinishAndDeliverAll();
    // Each file holds its own number, file7 holding "7", so results handed to the wrong request
    // would show.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(requests[static_cast<size_t>(i)].Text(), std::to_string(i));
  }
  StreamingAssetRequest outlived;
  {
    StreamingAssetLoader loader(tree.Folder());
    // Every assignment drops the previous handle, so 49 requests lose their holder while they may
    // still be queued or in progress. The loader is then destroyed without a delivery.
    for (int i = 0; i < 50; ++i) outlived = loader.Request("file" + std::to_string(i));
  }
  // The handle outlives its loader safely; it simply never finished.
  EXPECT_TRUE(outlived.IsValid());
  // Even if the worker had already read the file, nothing was delivered, so the handle stays
  // unfinished.
  EXPECT_FALSE(outlived.IsDone());
  // A handle that belongs to no request can still be asked, and answers as unfinished.
  EXPECT_FALSE(StreamingAssetRequest().IsDone());
  EXPECT_EQ(StreamingAssetRequest().Text(), "");
}

}  // namespace
}  // namespace engine
