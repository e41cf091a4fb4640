// Searches a tree with SearchFiles and prints every find as a full path, one
// a line, so that its output can be compared with find(1)'s.
//
//   search_files_driver FOLDER PATTERN [--quiet]
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/files/file_search.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER PATTERN [--quiet]\n", argv[0]);
    return 2;
  }
  const bool quiet = argc > 3 && std::strcmp(argv[3], "--quiet") == 0;
  velunar::files::SearchFiles(argv[1], argv[2]);
  const velunar::files::FoundTable found = velunar::files::TakeFoundFiles();
  const auto& folders = found[velunar::files::kFoundFolder];
  const auto& names = found[velunar::files::kFoundName];
  if (quiet) {
    std::printf("%zu\n", names.size());
    return 0;
  }
  std::string line;
  for (std::size_t row = 0; row < names.size(); ++row) {
    line.assign(folders[row]).append("/").append(names[row]).append("\n");
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
