// Every run that ends in a different way, with the lines it shows as the user
// reads them (status_lines.h): the window's list and velunar-sync's standard
// output are held to this table, so a changed word in the program's texts
// fails both.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/status_lines.h"
#include "tests/support/temp_folder.h"

namespace velunar::testing {

struct RunLinesCase {
  const char* name;
  void (*arrange)(const TempFolder& dir);
  // The folders as the user gives them; "{d}/" stands for the test's folder,
  // and "/" for the system's separator.
  const char* source;
  const char* target;
  std::vector<std::string> lines;
  // velunar-sync's exit status; -1 where velunar-sync cannot get there (it
  // makes a relative target absolute, so the target always has a drive).
  int exit_status;
};

inline void PrintTo(const RunLinesCase& c, std::ostream* out) {
  *out << c.name;
}

// The text with the test's folder for "{d}/" and the system's separator for
// every "/".
inline std::string InFolder(std::string text, const TempFolder& dir) {
  text = Native(text);
  const std::string folder = Native("{d}/");
  for (std::size_t at = 0; (at = text.find(folder, at)) != std::string::npos;) {
    text.replace(at, folder.size(), dir.path());
    at += dir.path().size();
  }
  return text;
}

inline std::vector<std::string> ExpectedLines(const RunLinesCase& c, const TempFolder& dir) {
  std::vector<std::string> lines;
  for (const std::string& line : c.lines) lines.push_back(InFolder(line, dir));
  return lines;
}

inline const std::vector<RunLinesCase>& RunLinesCases() {
  static const std::vector<RunLinesCase> cases = {
      {"Completed",
       [](const TempFolder& dir) {
         MakeFolder(dir / Native("k/Alt"));
         WriteFile(dir / Native("k/a.txt"), "a");
         WriteFile(dir / Native("k/Alt/çiçek.txt"), "b");
       },
       "{d}/k",
       "{d}/h",
       {lines::kPreparing, lines::kStarted, "", lines::Copied("{d}/k/a.txt"),
        lines::Copied("{d}/k/Alt/çiçek.txt"), "", lines::kCompleted},
       0},
      {"NothingToCopy",
       [](const TempFolder& dir) {
         MakeFolder(dir / "k");
         MakeFolder(dir / "h");
         WriteFile(dir / Native("k/a.txt"), "a");
         SetModified(dir / Native("k/a.txt"), 1000);
         WriteFile(dir / Native("h/a.txt"), "a");
         SetModified(dir / Native("h/a.txt"), 2000);
       },
       "{d}/k",
       "{d}/h",
       {lines::kPreparing, lines::kStarted, "", "", lines::kCompleted},
       0},
      {"CompletedWithErrors",
       [](const TempFolder& dir) {
         MakeFolder(dir / "k");
         MakeFolder(dir / "h");
         WriteFile(dir / Native("k/a.txt"), "new");
         WriteFile(dir / Native("k/b.txt"), "new");
         WriteFile(dir / Native("h/a.txt"), "old");
         SetModified(dir / Native("h/a.txt"), 1000);
         SetReadOnly(dir / Native("h/a.txt"));  // never replaced
       },
       "{d}/k",
       "{d}/h",
       {lines::kPreparing, lines::kStarted, "", lines::Failed("{d}/k/a.txt"),
        lines::Copied("{d}/k/b.txt"), "", lines::kCompletedWithErrors},
       1},
      {"SourceMissing",
       [](const TempFolder&) {},
       "{d}/yok",
       "{d}/h",
       {lines::kPreparing, lines::kStarted, "", lines::kSourceMissing, "", lines::kCancelled},
       1},
      {"TargetDriveMissing",
       [](const TempFolder& dir) { MakeFolder(dir / "k"); },
       "{d}/k",
       "göreli/hedef",
       {lines::kPreparing, lines::kStarted, "", lines::kTargetDriveMissing, "", lines::kCancelled},
       -1},
      {"StoppedByError",
       [](const TempFolder& dir) {
         MakeFolder(dir / Native("k/Alt"));
         WriteFile(dir / Native("k/Alt/x.txt"), "x");
         MakeFolder(dir / "h");
         WriteFile(dir / Native("h/Alt"), "a file where the folder must go");
       },
       "{d}/k",
       "{d}/h",
       {lines::kPreparing, lines::kStarted, "", "", lines::kStoppedByError},
       2},
  };
  return cases;
}

}  // namespace velunar::testing
