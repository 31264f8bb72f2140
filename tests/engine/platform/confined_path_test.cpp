#include "engine/platform/confined_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/engine/platform/streaming_assets_fixture.h"

namespace engine {
namespace {

TEST(ConfinedPath, RefusesPathsThatCouldLeaveTheFolderBeforeAnyLookup) {
  const std::pair<std::string, const char*> refused[] = {
      {"", "empty"},
      {"/etc/passwd", "absolute"},
      {"..", "'..'"},
      {"../secret/secret.txt", "'..'"},
      {"lang/../../secret/secret.txt", "'..'"},
      {"lang/..", "'..'"},
      {"./../x", "'..'"},
      {"lang\\..\\..\\x", "'\\'"},
      {std::string("hello.txt\0../x", 14), "NUL"},
      {".", "folder itself"},
      {"./", "folder itself"},
      {std::string(ConfinedPath::MAX_BYTES + 1, 'a'), "longer than"},
  };
  for (const auto& [path, reason] : refused) {
    EXPECT_NE(ConfinedPath::Check(path).find(reason), std::string::npos) << path << " -> " << ConfinedPath::Check(path);
  }
  for (const char* fine : {"hello.txt", "lang/en.json", "./lang//en.json", "..hidden", "a..b/c", "lang/"}) {
    EXPECT_EQ(ConfinedPath::Check(fine), "") << fine;
  }
}

// Both ways of opening: the kernel-checked one and the fallback that follows no link at all.
class ConfinedOpen : public ::testing::TestWithParam<bool> {
 protected:
  int Open(std::string_view path, std::string& problem) {
    return GetParam() ? ConfinedPath::Open(_folderFd, path, problem)
                      : ConfinedPath::OpenByWalking(_folderFd, path, problem);
  }
  void SetUp() override { _folderFd = ::open(_tree.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
  void TearDown() override { ::close(_folderFd); }

  test::StreamingAssetsFixture _tree;
  int _folderFd = -1;
};

TEST_P(ConfinedOpen, OpensFilesInsideAndNothingOutside) {
  bool kernelChecked = GetParam() && ConfinedPath::KernelCheckAvailable();
  struct Case {
    const char* Path;
    bool Opens;
  };
  const Case cases[] = {
      {"hello.txt", true},
      {"lang/en.json", true},
      {"./lang//en.json", true},
      // Links that stay inside are followed only where the kernel can keep the walk inside.
      {"link-inside.txt", kernelChecked},
      {"lang-link/en.json", kernelChecked},
      {"link-out-absolute.txt", false},
      {"link-out-relative.txt", false},
      {"folder-out/secret.txt", false},
      {"root/etc/passwd", false},
      {"lang/../../secret/secret.txt", false},
      {"missing.txt", false},
  };
  for (const Case& c : cases) {
    std::string problem;
    int fd = Open(c.Path, problem);
    EXPECT_EQ(fd >= 0, c.Opens) << c.Path << ": " << problem;
    EXPECT_EQ(problem.empty(), c.Opens) << c.Path;
    if (fd >= 0) ::close(fd);
  }
}

INSTANTIATE_TEST_SUITE_P(KernelCheckedAndWalking, ConfinedOpen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KernelChecked" : "Walking"; });

}  // namespace
}  // namespace engine
