/*
 * Reads velunar-sync's arguments, runs one copy of the engine from the source folder to the
 * target, and turns what happened into an exit status. Help and version answer at once; the other
 * options set the list's mode, and exactly two non-blank folder names must remain. The progress
 * bar writes to standard error and the status list to standard output, and the list moves the bar
 * aside only when both are terminals. After the run, a summary goes to standard error unless it is
 * a dry run, and a failed flush of standard output replaces any other status.
 */
#include "cli/sync_command.h"

#include <cerrno>
#include <cstring>

#include "cli/console_targets.h"
#include "cli/turkish_numbers.h"
#include "engine/copy_engine.h"
#include "portable/path.h"
#include "velunar/version.h"

namespace velunar::cli {
namespace {

constexpr const char* kUsage = "Kullanım: velunar-sync [SEÇENEK] KAYNAK HEDEF\n";

// The paragraph on what is not copied is chosen at compile time: hidden and system entries and
// links on Windows, dot-named entries, links and device files elsewhere.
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
    "Her durum satırı standart çıktıya yazılır. Kopyalanamayan her dosyanın,\n"
    "okunamayan ya da hedefte oluşturulamayan her klasörün nedeni standart hataya\n"
    "yazılır; kopyalama bitince standart hataya bir özet yazılır: kopyalanan\n"
    "dosyalar ve baytları, kopyalanamayan dosyalar, okunamayan ve oluşturulamayan\n"
    "klasörler, geçen süre ve hız. Standart hata bir uçbirim ise orada bir ilerleme\n"
    "çubuğu dosyaları, baytları, hızı ve kalan süreyi gösterir.\n"
    "\n"
    "Satırlardaki adlar ve bağımsız değişkenler bir satırı bölemesin ve uçbirimi\n"
    "etkileyemesin diye, içlerindeki denetim karakterleri (U+0000–U+001F, U+007F,\n"
    "U+0080–U+009F) ve UTF-8 olmayan baytlar aşağıdaki kaçış biçimleriyle yazılır;\n"
    "öteki her karakter, ters eğik çizgi de, olduğu gibi kalır.\n"
    "\n"
    "Seçenekler:\n"
    "  -n, --dry-run  hiçbir şeyi değiştirmeden kopyalanacak dosyaları listeler;\n"
    "                 sonunda kaç dosyanın ve kaç baytın kopyalanacağını yazar\n"
    "  -q, --quiet    standart çıktıya yalnızca kopyalanamayan dosyaları,\n"
    "                 okunamayan ve oluşturulamayan klasörleri ve son satırı yazar\n"
    "  -h, --help     bu yardımı gösterir ve çıkar\n"
    "  -V, --version  sürüm bilgisini gösterir ve çıkar\n"
    "\n"
    "Çıkış durumu:\n"
    "  0  kopyalama tamamlandı (--dry-run ile: kopyalama tamamlanacak)\n"
    "  1  kopyalama iptal edildi (kaynak klasör ya da hedef sürücü yok) ya da\n"
    "     bazı dosyalar kopyalanamadı ya da bazı klasörler okunamadı ya da\n"
    "     oluşturulamadı (--dry-run ile: yazmadan bilinebildiği kadarıyla)\n"
    "  2  bir hata kopyalamayı durdurdu, komut satırı hatalı, geçerli klasör\n"
    "     okunamadığı için göreli bir yol çözülemedi ya da durum satırları\n"
    "     standart çıktıya yazılamadı\n"
    "\n"
    "Adlardaki kaçışlar:\n"
    "  \\n, \\t, \\r  satır sonu, sekme, satır başı\n"
    "  \\xHH        öteki denetim karakterleri ve UTF-8 olmayan her bayt, iki\n"
    "              onaltılık basamakla (ESC: \\x1b, 0xFF baytı: \\xff)\n"
    "  \\u00HH      U+0080–U+009F arasındaki denetim karakterleri, kodlarıyla\n"
    "              (NEL: \\u0085)\n";

// The problem goes through WriteLine, so an argument quoted in it shows its control characters as
// escapes; callers return the result directly.
int Usage(const Console& console, const std::string& problem) {
  WriteLine(console.err, "velunar-sync: " + problem);
  std::fputs(kUsage, console.err);
  std::fputs("Ayrıntılı bilgi için: velunar-sync --help\n", console.err);
  return kExitStoppedOrUsage;
}

// "3 dosya kopyalandı (1,5 KB), 1 dosya kopyalanamadı, ...": what the run
// did, how long it took and how fast it copied.
std::string Summary(const RunTally& tally, std::int64_t millis) {
  // The counts come from the list's tally, whose copied bytes add up the bar's LastFileBytes at
  // each copied file.
  std::string text = "özet: " + GroupedNumber(tally.files_copied) + " dosya kopyalandı (" +
                     SizeText(tally.bytes_copied) + "), " + GroupedNumber(tally.files_failed) +
                     " dosya kopyalanamadı, " + GroupedNumber(tally.folders_unread) +
                     " klasör okunamadı, " + GroupedNumber(tally.folders_not_made) +
                     " klasör hedefte oluşturulamadı, süre " + DurationText(millis);
  // When RateText gives an empty text, the clause is dropped along with its comma.
  const std::string rate = RateText(tally.bytes_copied, millis);
  if (!rate.empty()) text += ", " + rate;
  return text;
}

}  // namespace

int RunSyncCommand(const std::vector<std::string>& args, const Console& console,
                   platform::FileSystem& fs, platform::Process& process) {
  // Taken before parsing, so the summary's time covers the whole command.
  const std::int64_t started_at = console.clock();
  std::vector<std::string> folders;
  ListMode mode;
  bool options_end = false;
  // A lone "-" has one character and is therefore a folder name; once "--" has been seen, even
  // "-n" or "--help" is a folder name.
  const auto is_option = [&](const std::string& arg) {
    return !options_end && arg.size() > 1 && arg[0] == '-';
  };
  // Arguments act in order: "a b c --help" shows help because the folder count is checked only
  // after the loop, while "-x --help" fails on -x first.
  for (const std::string& arg : args) {
    if (is_option(arg) && (arg == "-h" || arg == "--help")) {
      std::fputs(kUsage, console.out);
      std::fputs(kHelp, console.out);
      return kExitCompleted;
    }
    if (is_option(arg) && (arg == "-V" || arg == "--version")) {
      std::fprintf(console.out, "%s %s\n%s\n", version::kProduct, version::kVersionText,
                   version::kCompany);
      return kExitCompleted;
    }
    // Only the first "--" ends the options; a second one, as a non-option, becomes a folder name.
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (is_option(arg) && arg == "--dry-run") {
      mode.dry_run = true;
    } else if (is_option(arg) && arg == "--quiet") {
      mode.quiet = true;
    } else if (is_option(arg) && arg[1] != '-' &&
               arg.find_first_not_of("nq", 1) == std::string::npos) {
      // Short options together, as in "-nq".
      mode.dry_run = mode.dry_run || arg.find('n') != std::string::npos;
      // "-n" and "-q" alone come here too, and a letter may repeat ("-nn" is -n); any other
      // letter, as in "-nx", falls to the unknown-option branch.
      mode.quiet = mode.quiet || arg.find('q') != std::string::npos;
    } else if (is_option(arg)) {
      return Usage(console, "bilinmeyen seçenek: " + arg);
    } else {
      // Any number of names is gathered here; the count is judged below.
      folders.push_back(arg);
    }
  }
  if (folders.size() != 2) {
    return Usage(console,
                 folders.size() < 2 ? "kaynak ve hedef klasör gerekli" : "fazla bağımsız değişken");
  }
  for (const std::string& folder : folders) {
    // An empty name is rejected too, since find_first_not_of on "" returns npos.
    if (folder.find_first_not_of(' ') == std::string::npos) {
      return Usage(console, "klasör adı boş olamaz");
    }
  }

  std::error_code cwd_error;
  const std::string here = process.CurrentFolder(cwd_error);
  // A current folder that cannot be read stops the command only when a name is relative; with two
  // absolute names, the run goes on.
  if (cwd_error && (portable::IsRelative(folders[0]) || portable::IsRelative(folders[1]))) {
    WriteLine(console.err, "velunar-sync: geçerli klasör okunamadı: " + cwd_error.message());
    return kExitStoppedOrUsage;
  }
  // Declared before the list, which holds a pointer to it, so the bar outlives the list.
  ConsoleProgress progress(console.err, console.err_is_terminal, console.clock);
  ConsoleStatusList list(console.out, console.err, mode, &progress,
                         console.err_is_terminal && console.out_is_terminal);
  engine::CopyEngine engine(fs);
  int status = kExitCompleted;
  try {
    const engine::RunResult result = engine.RunCopy(
        portable::AbsolutePath(folders[0], here), portable::AbsolutePath(folders[1], here),
        {.progress = &progress,
         .status = &list,
         .dry_run = mode.dry_run,
         // Only a bar on a terminal shows the bytes still to come.
         .count_bytes = console.err_is_terminal});
    // Every result but kCompleted maps to the incomplete status.
    status = result == engine::RunResult::kCompleted ? kExitCompleted : kExitIncomplete;
    // Clears the bar's line and stops all drawing, so that no redraw lands on the summary or on
    // later lines.
    progress.Finish();
  } catch (const engine::CopyError& error) {
    // Done before the list reports the stop, so that the stop line and its reason do not share a
    // line with the bar.
    progress.Finish();
    list.RunStopped(error.path(), error.code());
    list.ErrorLine(error.path() + ": " + error.reason());
    status = kExitStoppedOrUsage;
  }
  // A dry run's closing line on standard output is its summary.
  if (!mode.dry_run) list.ErrorLine(Summary(list.Tally(), console.clock() - started_at));
  // Lines that never arrived are a failure, whatever the run did.
  if (std::fflush(console.out) != 0 || std::ferror(console.out)) {
    // Saved at once, because the calls inside WriteLine may change errno.
    const int error = errno;
    WriteLine(console.err,
              std::string("velunar-sync: durum satırları yazılamadı: ") + std::strerror(error));
    return kExitStoppedOrUsage;
  }
  return status;
}

}  // namespace velunar::cli
