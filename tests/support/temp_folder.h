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
// Sets a file's modification time in seconds since the epoch and a fraction
// of a second in nanoseconds (Windows keeps steps of 100 ns).
void SetModified(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds = 0);
std::int64_t Modified(const std::string& path);
// Every non-hidden path below a folder, relative, sorted; folders end in "/".
std::string ListTree(const std::string& folder);
// Every hidden name below a folder, relative.
std::string ListHidden(const std::string& folder);

// Takes every write bit away, or gives the owner's back: on Windows the
// read-only attribute.
void SetReadOnly(const std::string& path, bool read_only = true);
// A relative path written with "/", with the system's separator.
std::string Native(std::string path);
// Hides an entry whose name begins with ".": on POSIX the name hides it, on
// Windows it gets the hidden attribute as well, so that a tree of the tests
// shows the same entries on both systems.
void MarkHidden(const std::string& path);

}  // namespace velunar::testing
