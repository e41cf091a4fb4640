// A fresh folder under the system's temporary folder, removed with everything
// in it when the test ends.
#pragma once

#include <cstdint>
#include <string>

namespace velunar::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, ending with the system's separator ("/", on Windows "\").
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + relative; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
void MakeFolder(const std::string& path);
bool Exists(const std::string& path);
// Sets a file's modification time in whole seconds since the epoch.
void SetModified(const std::string& path, std::int64_t seconds);
std::int64_t Modified(const std::string& path);
// Every non-hidden path below a folder, relative, sorted; folders end in "/".
std::string ListTree(const std::string& folder);
// Every hidden name below a folder, relative.
std::string ListHidden(const std::string& folder);

}  // namespace velunar::testing
