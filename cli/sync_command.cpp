#include "cli/sync_command.h"

#include <cerrno>
#include <cstring>

#include "cli/console_targets.h"
#include "engine/copy_engine.h"
#include "portable/path.h"
#include "velunar/version.h"

namespace velunar::cli {
namespace {

constexpr const char* kUsage = "Kullanım: velunar-sync [SEÇENEK] KAYNAK HEDEF\n";

constexpr const char* kHelp =
    "KAYNAK klasör ağacını HEDEF klasöre tek yönde yansıtır: hedefte olmayan ya da\n"
    "hedefteki kopyasından sonra değiştirilmiş her dosyayı kopyalar, eksik klasörleri\n"
#ifdef _WIN32
    "oluşturur ve hiçbir şeyi silmez. Gizli ve sistem dosyaları ve klasörleri ile\n"
    "bağlantılar (sembolik bağlantılar ve bağlantı noktaları) kopyalanmaz.\n"
#else
    "oluşturur ve hiçbir şeyi silmez. Gizli dosyalar ve klasörler (adı nokta ile\n"
    "başlayanlar) ile bağlantılar ve aygıt dosyaları kopyalanmaz.\n"
#endif
    "\n"
    "Her durum satırı standart çıktıya yazılır; standart hata bir uçbirim ise\n"
    "orada bir ilerleme çubuğu gösterilir.\n"
    "\n"
    "Seçenekler:\n"
    "  -h, --help     bu yardımı gösterir ve çıkar\n"
    "  -V, --version  sürüm bilgisini gösterir ve çıkar\n"
    "\n"
    "Çıkış durumu:\n"
    "  0  kopyalama tamamlandı\n"
    "  1  kopyalama iptal edildi (kaynak klasör ya da hedef sürücü yok) ya da\n"
    "     bazı dosyalar kopyalanamadı ya da bazı klasörler okunamadı\n"
    "  2  bir hata kopyalamayı durdurdu, komut satırı hatalı, geçerli klasör\n"
    "     okunamadığı için göreli bir yol çözülemedi ya da durum satırları\n"
    "     standart çıktıya yazılamadı\n";

int Usage(const Console& console, const std::string& problem) {
  std::fprintf(console.err, "velunar-sync: %s\n%s", problem.c_str(), kUsage);
  std::fputs("Ayrıntılı bilgi için: velunar-sync --help\n", console.err);
  return kExitStoppedOrUsage;
}

}  // namespace

int RunSyncCommand(const std::vector<std::string>& args, const Console& console,
                   platform::FileSystem& fs, platform::Process& process) {
  std::vector<std::string> folders;
  bool options_end = false;
  for (const std::string& arg : args) {
    if (!options_end && (arg == "-h" || arg == "--help")) {
      std::fputs(kUsage, console.out);
      std::fputs(kHelp, console.out);
      return kExitCompleted;
    }
    if (!options_end && (arg == "-V" || arg == "--version")) {
      std::fprintf(console.out, "%s %s\n%s\n", version::kProduct, version::kVersionText,
                   version::kCompany);
      return kExitCompleted;
    }
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      return Usage(console, "bilinmeyen seçenek: " + arg);
    } else {
      folders.push_back(arg);
    }
  }
  if (folders.size() != 2) {
    return Usage(console,
                 folders.size() < 2 ? "kaynak ve hedef klasör gerekli" : "fazla bağımsız değişken");
  }
  for (const std::string& folder : folders) {
    if (folder.find_first_not_of(' ') == std::string::npos) {
      return Usage(console, "klasör adı boş olamaz");
    }
  }

  std::error_code cwd_error;
  const std::string here = process.CurrentFolder(cwd_error);
  if (cwd_error && (portable::IsRelative(folders[0]) || portable::IsRelative(folders[1]))) {
    std::fprintf(console.err, "velunar-sync: geçerli klasör okunamadı: %s\n",
                 cwd_error.message().c_str());
    return kExitStoppedOrUsage;
  }
  ConsoleProgress progress(console.err, console.err_is_terminal);
  ConsoleStatusList list(console.out,
                         console.err_is_terminal && console.out_is_terminal ? &progress : nullptr);
  engine::CopyEngine engine(fs);
  engine::RunResult result = engine::RunResult::kCompleted;
  try {
    result = engine.RunCopy(portable::AbsolutePath(folders[0], here),
                            portable::AbsolutePath(folders[1], here),
                            {.progress = &progress, .status = &list});
  } catch (const engine::CopyError& error) {
    progress.Finish();
    list.RunStopped(error.path(), error.code());
    std::fflush(console.out);
    std::fprintf(console.err, "velunar-sync: %s: %s\n", error.path().c_str(),
                 error.reason().c_str());
    return kExitStoppedOrUsage;
  }
  progress.Finish();
  // Lines that never arrived are a failure, whatever the run did.
  if (std::fflush(console.out) != 0 || std::ferror(console.out)) {
    std::fprintf(console.err, "velunar-sync: durum satırları yazılamadı: %s\n",
                 std::strerror(errno));
    return kExitStoppedOrUsage;
  }
  return result == engine::RunResult::kCompleted ? kExitCompleted : kExitIncomplete;
}

}  // namespace velunar::cli
