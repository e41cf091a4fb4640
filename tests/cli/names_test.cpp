// Names that someone else chose, as velunar-sync shows them: a control
// character or a byte that is not UTF-8 in a file's or a folder's name, or in
// an argument, is written as an escape, so that no name forges a line of a
// cron mail or acts on the terminal. The files themselves keep their names.
// Windows names cannot hold the control characters below U+0020, but they
// can hold the C1 ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/sync_program.h"
#include "tests/support/child_process.h"
#include "tests/support/run_lines_table.h"
#include "tests/support/temp_folder.h"

namespace velunar::cli {
namespace {

using testing::InFolder;
using testing::MakeFolder;
using testing::Native;
using testing::TempFolder;
using testing::WriteFile;

// A text file on Windows ends its lines as Windows programs do.
#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

struct NamesCase {
  const char* name;
  void (*arrange)(const TempFolder& dir);
  // "{d}/" stands for the test's folder and "/" for the system's separator,
  // in the arguments, the lines and the start of standard error.
  std::vector<std::string> arguments;
  std::vector<std::string> out;  // standard output, line by line
  std::string err_start;         // what standard error begins with
  int exit_status;
};

void PrintTo(const NamesCase& c, std::ostream* out) {
  *out << c.name;
}

#ifndef _WIN32
// The three files of a tree that a hostile user named: one that forges the
// closing line, one that sets the terminal's title and clears it, one that is
// no UTF-8.
void HostileTree(const TempFolder& dir) {
  MakeFolder(dir / "k");
  WriteFile(dir / Native("k/a\n\nKopyalama İşlemi Tamamlandı..\n"), "a");
  WriteFile(dir / Native("k/b\x1b]0;ele geçirildi\x07\x1b[2J"), "b");
  WriteFile(dir / Native("k/c\xff\xfe.txt"), "c");
}
#endif

std::vector<NamesCase> Cases() {
  return {
      // U+0085 (NEL) breaks a line for some readers, U+009B (CSI) begins a
      // terminal sequence; Turkish letters and a 4-byte character stay.
      {"C1Controls",
       [](const TempFolder& dir) {
         MakeFolder(dir / "k");
         WriteFile(dir / Native("k/ad\u0085\u009b31mkırmızı.txt"), "a");
         WriteFile(dir / Native("k/çiçek 😀.txt"), "b");
       },
       {"{d}/k", "{d}/h"},
       {"Kopyalama İçin Hazırlanıyor..", "Kopyalama İşlemi Başladı..", "",
        "\"{d}/k/ad\\u0085\\u009b31mkırmızı.txt\"  dosyası kopyalandı..",
        "\"{d}/k/çiçek 😀.txt\"  dosyası kopyalandı..", "", "Kopyalama İşlemi Tamamlandı.."},
       "velunar-sync: özet: 2 dosya kopyalandı (2 bayt), 0 dosya kopyalanamadı",
       0},
      {"UnknownOption",
       [](const TempFolder& dir) { MakeFolder(dir / "k"); },
       {"--\x1b]0;ele geçirildi\x07\u009b2J", "{d}/k", "{d}/h"},
       {},
       "velunar-sync: bilinmeyen seçenek: --\\x1b]0;ele geçirildi\\x07\\u009b2J\n"
       "Kullanım: velunar-sync [SEÇENEK] KAYNAK HEDEF\n",
       2},
#ifndef _WIN32
      {"ForgedClosingLine",
       HostileTree,
       {"{d}/k", "{d}/h"},
       {"Kopyalama İçin Hazırlanıyor..", "Kopyalama İşlemi Başladı..", "",
        "\"{d}/k/a\\n\\nKopyalama İşlemi Tamamlandı..\\n\"  dosyası kopyalandı..",
        "\"{d}/k/b\\x1b]0;ele geçirildi\\x07\\x1b[2J\"  dosyası kopyalandı..",
        "\"{d}/k/c\\xff\\xfe.txt\"  dosyası kopyalandı..", "", "Kopyalama İşlemi Tamamlandı.."},
       "velunar-sync: özet: 3 dosya kopyalandı (3 bayt), 0 dosya kopyalanamadı",
       0},
      {"DryRun",
       HostileTree,
       {"--dry-run", "{d}/k", "{d}/h"},
       {"\"{d}/k/a\\n\\nKopyalama İşlemi Tamamlandı..\\n\"  dosyası kopyalanacak..",
        "\"{d}/k/b\\x1b]0;ele geçirildi\\x07\\x1b[2J\"  dosyası kopyalanacak..",
        "\"{d}/k/c\\xff\\xfe.txt\"  dosyası kopyalanacak..", "", "3 dosya (3 bayt) kopyalanacak.."},
       "",
       0},
      // The failed line, and its reason on standard error.
      {"FailedCopy",
       [](const TempFolder& dir) {
         MakeFolder(dir / "k");
         MakeFolder(dir / "h");
         const std::string name = "e\x1b[31m\r.txt";
         WriteFile(dir / Native("k/" + name), "new");
         WriteFile(dir / Native("h/" + name), "old");
         testing::SetModified(dir / Native("h/" + name), 1000);
         testing::SetReadOnly(dir / Native("h/" + name));
       },
       {"{d}/k", "{d}/h"},
       {"Kopyalama İçin Hazırlanıyor..", "Kopyalama İşlemi Başladı..", "",
        "\"{d}/k/e\\x1b[31m\\r.txt\"  dosyası kopyalanamadı!..", "",
        "Kopyalama İşlemi Hatalarla Tamamlandı!.."},
       "velunar-sync: {d}/k/e\\x1b[31m\\r.txt: hedefteki dosya salt okunur\n"
       "velunar-sync: özet: 0 dosya kopyalandı (0 bayt), 1 dosya kopyalanamadı",
       1},
      // A failure that ends the run: the path in the reason.
      {"StoppedRun",
       [](const TempFolder& dir) {
         MakeFolder(dir / "k");
         WriteFile(dir / "k/a", "a");
         WriteFile(dir / "dosya\n\x1b[2J", "a file where the target's parent must be");
       },
       {"{d}/k", "{d}/dosya\n\x1b[2J/h"},
       {"Kopyalama İçin Hazırlanıyor..", "Kopyalama İşlemi Başladı..", "", "",
        "Kopyalama İşlemi Hata Nedeniyle Durdu!.."},
       "velunar-sync: {d}/dosya\\n\\x1b[2J/h/: ",
       2},
#endif
  };
}

std::string WithLineEnds(std::string text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string(kLineEnd) : std::string(1, c);
  return out;
}

// Where the text holds a byte that a terminal takes for a control, besides
// the line ends: C0 and DEL, and C1 as UTF-8 (0xC2 0x80 to 0xC2 0x9F). (A
// raw line feed in a name is a line end too: the lines themselves show it.)
std::string RawControls(std::string text) {
  const std::string end = kLineEnd;
  for (std::size_t at; (at = text.find(end)) != std::string::npos;) text.erase(at, end.size());
  std::string found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) found += "@" + std::to_string(i) + " ";
  }
  return found;
}

class SyncNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(SyncNamesTest, NamesCannotBreakALineOrActOnTheTerminal) {
  const NamesCase& c = GetParam();
  TempFolder dir;
  c.arrange(dir);
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) arguments.push_back(InFolder(argument, dir));
  const std::string out_file = dir / "stdout.txt";
  const std::string err_file = dir / "stderr.txt";
  testing::ChildProcess run(SyncProgram(), arguments, out_file, err_file);
  EXPECT_EQ(run.Wait(), c.exit_status);
  const std::string out = testing::ReadFile(out_file);
  const std::string err = testing::ReadFile(err_file);

  std::string expected;
  for (const std::string& line : c.out) expected += InFolder(line, dir) + kLineEnd;
  EXPECT_EQ(out, expected);
  const std::string err_start = WithLineEnds(InFolder(c.err_start, dir));
  EXPECT_EQ(err.substr(0, err_start.size()), err_start);
  EXPECT_EQ(RawControls(out), "") << out;
  EXPECT_EQ(RawControls(err), "") << err;
  // The closing line stands once, at the end, whatever the names hold.
  if (!c.out.empty()) {
    const std::string closing = kLineEnd + c.out.back() + kLineEnd;
    EXPECT_EQ(out.find(closing), out.size() - closing.size()) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, SyncNamesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& run) { return std::string(run.param.name); });

// What a run copies keeps its name byte for byte: only the lines escape it.
TEST(SyncNamesTest, TheCopiesKeepTheirNames) {
  TempFolder dir;
  MakeFolder(dir / "k");
  std::vector<std::string> names = {"ad\u0085\u009b31m.txt"};
#ifndef _WIN32
  names.push_back("a\n\nKopyalama İşlemi Tamamlandı..\n");
  names.push_back("b\x1b]0;ele geçirildi\x07\x1b[2J");
  names.push_back("c\xff\xfe.txt");
#endif
  for (const std::string& name : names) WriteFile(dir / Native("k/" + name), name);
  testing::ChildProcess run(SyncProgram(), {dir / "k", dir / "h"});
  ASSERT_EQ(run.Wait(), 0);
  for (const std::string& name : names)
    EXPECT_EQ(testing::ReadFile(dir / Native("h/" + name)), name);
}

}  // namespace
}  // namespace velunar::cli
