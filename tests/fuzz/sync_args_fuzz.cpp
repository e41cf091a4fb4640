// velunar-sync's command line: any list of arguments ends in one of the
// documented ways (help, version, a usage error with its reason, or a run
// whose exit status matches its closing line), a run only ever hands
// absolute paths to the file system, and every line written, on standard
// output and standard error, is well-formed UTF-8 without a character that
// acts on a terminal, whatever the arguments hold (an unknown option is
// written back with its escapes). The file system here is a pretend one
// that writes nothing: a folder exists when its path holds "kaynak" or
// "hedef", and holds nothing.
// Input: the arguments separated by 0x1F.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "cli/sync_command.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using velunar::fuzz::IsPlainUtf8;
using velunar::fuzz::Show;
using namespace velunar::platform;

// Folders exist only by name and are always empty, and every open for reading or writing,
// creation, commit or removal is refused with permission_denied. Paths go into paths through
// Probe, OpenFolder, ListFolder, FolderExists and CanonicalPath, and through any refused call.
// Paths built under an open folder for OpenFolderAt or ProbeAt are not recorded.
class PretendFileSystem final : public FileSystem {
 public:
  std::vector<std::string> paths;  // every path the run asked about

  PathInfo Probe(const std::string& path, std::error_code&) override {
    Seen(path);
    PathInfo info;
    // Existence and being a folder come from the same test, so no plain file ever exists here.
    info.exists = info.is_folder = IsFolder(path);
    return info;
  }
  FileHandle OpenRead(const std::string& path, std::uint64_t&, std::error_code& ec) override {
    return Refuse(path, ec);
  }
  void DiscardPending(FileHandle) override {}
  FolderHandle OpenFolder(const std::string& path, FolderUse, std::error_code& ec) override {
    Seen(path);
    return OpenIf(path, ec);
  }
  // The child path is built from the parent's stored path and opened if its name qualifies, but it
  // is not recorded in paths.
  FolderHandle OpenFolderAt(FolderHandle parent, const std::string& name,
                            std::error_code& ec) override {
    return OpenIf(Below(parent, name), ec);
  }
  PathInfo ProbeFolder(FolderHandle folder, std::error_code&) override {
    PathInfo info;
    info.exists = info.is_folder = true;
    // The id uses the handle, so each open handle gets its own id, even for the same path opened
    // twice.
    info.id = {1, static_cast<std::uint64_t>(folder)};
    return info;
  }
  StorageKind KindOf(FolderHandle, const std::string&) override { return StorageKind::kLocal; }
  // A closed handle is forgotten: listing it then fails, and paths built under it begin with "?".
  void CloseFolder(FolderHandle folder) override { open_.erase(folder); }
  // An open folder lists nothing, and a closed or unknown handle sets bad_file_descriptor.
  std::vector<FolderEntry> ListFolderAt(FolderHandle folder, std::error_code& ec) override {
    if (open_.count(folder) == 0) ec = std::make_error_code(std::errc::bad_file_descriptor);
    return {};
  }
  std::vector<std::string> ListNamesAt(FolderHandle folder, std::error_code& ec) override {
    if (open_.count(folder) == 0) ec = std::make_error_code(std::errc::bad_file_descriptor);
    return {};
  }
  PathInfo ProbeAt(FolderHandle folder, const std::string& name, std::error_code&) override {
    PathInfo info;
    info.exists = info.is_folder = IsFolder(Below(folder, name));
    return info;
  }
  FileHandle OpenReadAt(FolderHandle folder, const std::string& name, PathInfo&,
                        std::error_code& ec) override {
    return Refuse(Below(folder, name), ec);
  }
  void CreateFolderAt(FolderHandle parent, const std::string& name, std::uint32_t,
                      std::error_code& ec) override {
    Refuse(Below(parent, name), ec);
  }
  void SetFolderPermissions(FolderHandle, std::uint32_t, std::error_code&) override {}
  FileHandle CreatePendingAt(FolderHandle folder, std::uint32_t, std::error_code& ec) override {
    // A pending file is named by the fixed name "yeni" under the folder, so the refused path
    // records which folder was used.
    return Refuse(Below(folder, "yeni"), ec);
  }
  void CommitPendingAt(FileHandle, FolderHandle folder, const std::string& name, bool,
                       std::error_code& ec) override {
    Refuse(Below(folder, name), ec);
  }
  void RemoveStaleTemporaries(FolderHandle) override {}
  FileHandle CreateTemporary(const std::string& folder, std::string&,
                             std::error_code& ec) override {
    return Refuse(folder, ec);
  }
  FileHandle OpenWrite(const std::string& path, std::error_code& ec) override {
    return Refuse(path, ec);
  }
  // No file handle can ever be opened, so reads, writes and transfers all fail with
  // bad_file_descriptor.
  std::size_t Read(FileHandle, void*, std::size_t, std::error_code& ec) override {
    ec = std::make_error_code(std::errc::bad_file_descriptor);
    return 0;
  }
  std::size_t Write(FileHandle, const void*, std::size_t, std::error_code& ec) override {
    ec = std::make_error_code(std::errc::bad_file_descriptor);
    return 0;
  }
  void Transfer(FileHandle, FileHandle, std::uint64_t, std::error_code& ec) override {
    ec = std::make_error_code(std::errc::bad_file_descriptor);
  }
  void Close(FileHandle, std::error_code&) override {}
  void Remove(const std::string& path, std::error_code& ec) override { Refuse(path, ec); }
  std::vector<FolderEntry> ListFolder(const std::string& path, bool, std::error_code& ec) override {
    Seen(path);
    if (!IsFolder(path)) ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
  }
  bool FolderExists(const std::string& path, bool) override {
    Seen(path);
    return IsFolder(path);
  }
  // DriveExists is true for any path that begins with the separator, and the path is not recorded.
  bool DriveExists(std::string_view path) override {
    return !path.empty() && path.front() == kPathSeparator;
  }
  void CreateFolder(const std::string& path, std::uint32_t, std::error_code& ec) override {
    Refuse(path, ec);
  }
  std::string CanonicalPath(const std::string& path) override {
    Seen(path);
    // The path comes back unchanged and is recorded, so a relative path given here reaches paths
    // as it is.
    return path;
  }

 private:
  static bool IsFolder(const std::string& path) {
    // The names may stand anywhere in the path, so "/x/kaynakY/z" is a folder as well.
    return path.find("kaynak") != std::string::npos || path.find("hedef") != std::string::npos;
  }
  void Seen(const std::string& path) { paths.push_back(path); }
  std::string Below(FolderHandle folder, const std::string& name) const {
    const auto it = open_.find(folder);
    // An unknown handle gives a path starting with "?", which fails the absolute-path check if
    // that path is refused and so recorded.
    return (it == open_.end() ? std::string("?") : it->second) + kPathSeparator + name;
  }
  // Failure returns kNoFolder without using up a number. Otherwise the path is stored under the
  // next handle, counting up from 3.
  FolderHandle OpenIf(const std::string& path, std::error_code& ec) {
    if (!IsFolder(path)) {
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
      return kNoFolder;
    }
    open_.emplace(next_, path);
    return next_++;
  }

  std::map<FolderHandle, std::string> open_;  // the open folders' paths
  FolderHandle next_ = 3;
  // The refused path is recorded and kNoFile is returned. Callers whose return type is void drop
  // that value.
  FileHandle Refuse(const std::string& path, std::error_code& ec) {
    Seen(path);
    ec = std::make_error_code(std::errc::permission_denied);
    return kNoFile;
  }
};

// A stream that collects what is written to it.
class Capture {
 public:
  // buffer_ and size_ are declared before file_, so they already hold nullptr and 0 when
  // open_memstream receives their addresses.
  Capture() : file_(open_memstream(&buffer_, &size_)) {}
  ~Capture() {
    // fclose comes first because its final flush still writes into buffer_. Only after that is the
    // buffer freed.
    std::fclose(file_);
    std::free(buffer_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::FILE* file() const { return file_; }
  std::string Text() {
    // The flush updates buffer_ and size_ to cover everything written so far, so Text can be
    // called more than once.
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// Whether every line of the text (cut at its line feeds) is plain.
bool PlainLines(const std::string& text) {
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    // Each line is checked without its line feed. A text ending in a line feed leaves an empty
    // last part, and an empty text is a single empty line.
    if (!IsPlainUtf8(std::string_view(text).substr(start, end - start))) return false;
  }
  return IsPlainUtf8(std::string_view(text).substr(start));
}

std::string LastLine(const std::string& text) {
  if (text.empty()) return {};
  // One trailing line feed is ignored. For example "a\nb\n" gives "b", while "a\n\n" and "\n" give
  // an empty line.
  const std::size_t end = text.back() == '\n' ? text.size() - 1 : text.size();
  const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
  return text.substr(start == std::string::npos || start >= end ? 0 : start + 1,
                     end - (start == std::string::npos || start >= end ? 0 : start + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velunar::fuzz::Input in(data, size);
  std::vector<std::string> args;
  // At most eight arguments are read, and reading also stops when the input runs out.
  while (!in.Empty() && args.size() < 8) {
    std::string arg = in.Text();
    std::erase(arg, '\0');  // a command line cannot hold a zero byte
    args.push_back(std::move(arg));
  }
  std::string detail = "arguments";
  for (const std::string& arg : args) detail += " " + Show(arg);

  // What the manual page says should happen, read from the arguments alone.
  enum class Want {
    kHelp,
    kVersion,
    kUnknownOption,
    kWrongCount,
    kBlankFolder,
    kRun
  } want = Want::kRun;
  std::string unknown;
  std::vector<std::string> folders;
  bool options_end = false;
  bool dry_run = false;
  bool quiet = false;
  for (const std::string& arg : args) {
    // The first -h or -V before "--" decides the outcome and stops reading, even when an invalid
    // argument follows it.
    if (!options_end && (arg == "-h" || arg == "--help")) {
      want = Want::kHelp;
      break;
    }
    if (!options_end && (arg == "-V" || arg == "--version")) {
      want = Want::kVersion;
      break;
    }
    // Only the first "--" ends the options. Any later "--" is taken as a folder.
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && (arg == "--dry-run" || arg == "--quiet")) {
      dry_run = dry_run || arg == "--dry-run";
      quiet = quiet || arg == "--quiet";
    } else if (!options_end && arg.size() > 1 && arg[0] == '-' && arg[1] != '-' &&
               arg.find_first_not_of("nq", 1) == std::string::npos) {
      // -n and -q, alone or together ("-nq").
      dry_run = dry_run || arg.find('n') != std::string::npos;
      quiet = quiet || arg.find('q') != std::string::npos;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      want = Want::kUnknownOption;
      unknown = arg;
      break;
    } else {
      folders.push_back(arg);
    }
  }
  // A run needs exactly two folders. The message checked later depends on whether there are fewer
  // or more.
  if (want == Want::kRun && folders.size() != 2) want = Want::kWrongCount;
  if (want == Want::kRun) {
    for (const std::string& folder : folders) {
      // A folder that is empty or holds only spaces makes the run a blank-folder error.
      if (folder.find_first_not_of(' ') == std::string::npos) want = Want::kBlankFolder;
    }
  }

  PretendFileSystem fs;
  Capture out;
  Capture err;
  velunar::cli::Console console;
  console.out = out.file();
  console.err = err.file();
  const int status = velunar::cli::RunSyncCommand(args, console, fs);
  const std::string printed = out.Text();
  const std::string complaint = err.Text();
  detail +=
      "\nstatus " + std::to_string(status) + "\nout " + Show(printed) + "\nerr " + Show(complaint);
  // Whatever the outcome, every line written to either stream must be plain UTF-8.
  FUZZ_CHECK(PlainLines(printed) && PlainLines(complaint), detail);

  switch (want) {
    case Want::kHelp:
      FUZZ_CHECK(status == 0 &&
                     printed.starts_with("Kullanım: velunar-sync [SEÇENEK] KAYNAK HEDEF\n") &&
                     complaint.empty(),
                 detail);
      break;
    case Want::kVersion:
      FUZZ_CHECK(status == 0 && printed == "Velunar 1.0\nKORVAT RODUVEZ\n" && complaint.empty(),
                 detail);
      break;
    case Want::kUnknownOption: {
      // The option as written: unchanged when plain, else read back from
      // its escapes when it holds no backslash of its own.
      const std::string prefix = "velunar-sync: bilinmeyen seçenek: ";
      const std::size_t end = complaint.find('\n');
      FUZZ_CHECK(status == 2 && printed.empty() && complaint.starts_with(prefix) &&
                     end != std::string::npos,
                 detail);
      // The option as written is the part of the complaint between the prefix and the first line
      // feed.
      const std::string shown = complaint.substr(prefix.size(), end - prefix.size());
      if (IsPlainUtf8(unknown)) FUZZ_CHECK(shown == unknown, detail);
      // A name without backslashes must decode from its escapes byte for byte, so no escape loses
      // or adds a byte.
      if (unknown.find('\\') == std::string::npos) {
        std::string back;
        FUZZ_CHECK(velunar::fuzz::ReadEscapes(shown, back) && back == unknown, detail);
      }
      break;
    }
    case Want::kWrongCount:
      FUZZ_CHECK(status == 2 && printed.empty() &&
                     complaint.starts_with(folders.size() < 2
                                               ? "velunar-sync: kaynak ve hedef klasör gerekli\n"
                                               : "velunar-sync: fazla bağımsız değişken\n"),
                 detail);
      break;
    case Want::kBlankFolder:
      FUZZ_CHECK(status == 2 && printed.empty() &&
                     complaint.starts_with("velunar-sync: klasör adı boş olamaz\n"),
                 detail);
      break;
    case Want::kRun: {
      const std::string last = LastLine(printed);
      // Each known closing line maps to the status it stands for. Any other last line gives -1,
      // which no status a run returns should equal.
      const int closing = last == "Kopyalama İşlemi Tamamlandı.."              ? 0
                          : last == "Kopyalama İşlemi İptal Edildi.."          ? 1
                          : last == "Kopyalama İşlemi Hatalarla Tamamlandı!.." ? 1
                          : last == "Kopyalama İşlemi Hata Nedeniyle Durdu!.." ? 2
                                                                               : -1;
      // A dry run closes with what a run would copy; its status is the
      // run's where it can be known, so it is not read off its last line.
      if (dry_run) {
        FUZZ_CHECK(status == 0 || status == 1 || status == 2, detail);
        // Whatever its status, a dry run must never report a file as copied.
        FUZZ_CHECK(printed.find("dosyası kopyalandı..") == std::string::npos, detail);
      } else {
        // A real run's status must match its closing line.
        FUZZ_CHECK(closing == status, detail);
        // Quiet keeps only the failures and the closing line.
        FUZZ_CHECK(quiet ? printed.find("Kopyalama İçin Hazırlanıyor..") == std::string::npos
                         : printed.starts_with("Kopyalama İçin Hazırlanıyor..\n"),
                   detail);
      }
      // Every recorded path must be non-empty and begin with the separator, so the run only ever
      // hands absolute paths to the file system.
      for (const std::string& path : fs.paths) {
        FUZZ_CHECK(!path.empty() && path.front() == kPathSeparator,
                   detail + "\npath " + Show(path));
      }
      break;
    }
  }
  return 0;
}
