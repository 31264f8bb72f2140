#pragma once
// A StreamingAssets folder with files, a subfolder and symbolic links that stay inside or lead
// out, next to a "secret" folder outside it that no request may ever open.
#include <unistd.h>

#include <filesystem>

#include "tests/engine/platform/temp_folder.h"

namespace engine::test {

class StreamingAssetsFixture {
 public:
  StreamingAssetsFixture() {
    WriteBytes(Folder() / "hello.txt", "hello\n");
    WriteBytes(Folder() / "lang" / "en.json", "{\"start\":\"Start\"}");
    WriteBytes(Folder() / "empty.txt", "");
    WriteBytes(Outside() / "secret.txt", "secret");
    std::filesystem::create_symlink("hello.txt", Folder() / "link-inside.txt");
    std::filesystem::create_symlink("lang", Folder() / "lang-link");
    std::filesystem::create_symlink(Outside() / "secret.txt", Folder() / "link-out-absolute.txt");
    std::filesystem::create_symlink("../secret/secret.txt", Folder() / "link-out-relative.txt");
    std::filesystem::create_symlink("../secret", Folder() / "folder-out");
    std::filesystem::create_symlink("/", Folder() / "root");
  }
  std::filesystem::path Folder() const { return _root / "StreamingAssets"; }
  std::filesystem::path Outside() const { return _root / "secret"; }

 private:
  TempFolder _root;
};

}  // namespace engine::test
