// The temporary files of this program: the hidden ones that a copy writes
// before it gives a file its real name (short and of fixed length, so that a
// target name of the file system's full length still has room beside it),
// and the one rule by which a later sweep removes those that a killed writer
// left behind, for these and for the settings file's temporary files alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velunar::platform {

// A temporary file not changed for this long belongs to no writer still at
// work: the run or the settings write that made it has ended.
inline constexpr std::int64_t kStaleAfterSeconds = 10 * 60;

// The names that one kind of temporary file takes: a fixed start, a fixed
// number of random characters out of `letters`, and a fixed end.
struct TemporaryPattern {
  std::string_view prefix;
  std::size_t random = 0;
  std::string_view letters;
  std::string_view suffix;

  bool Matches(std::string_view name) const;
};

// The copy's: ".velunar-" + 10 random letters or digits + ".tmp".
TemporaryPattern CopyTemporaryPattern();
std::string TemporaryName();
bool IsTemporaryName(std::string_view name);

// A folder entry as a sweep sees it, judged without following a link.
struct TemporaryCandidate {
  std::string_view name;
  bool regular_file = false;  // neither a link nor a folder nor anything else
  bool ours = false;          // the running user owns it (on Windows: it is hidden)
  std::int64_t modified = 0;  // last change, seconds since 1970 (UTC)
};

// The one rule for every temporary file of ours: a sweep may remove the entry
// when its name has the writer's pattern, it is a regular file of ours (a
// shared folder may hold another user's files), and it has not changed for
// kStaleAfterSeconds up to `now` (a younger one may belong to a writer still
// at work).
bool IsStaleTemporary(const TemporaryCandidate& entry, const TemporaryPattern& pattern,
                      std::int64_t now);

}  // namespace velunar::platform
