/*
 * Gives each platform::Error its text through a std::error_category named "velunar".
 * make_error_code in errors.h attaches this category to every Error, so message() on such a code
 * comes here.
 */
#include "platform/errors.h"

#include <string>

namespace velunar::platform {
namespace {

class Category final : public std::error_category {
 public:
  const char* name() const noexcept override { return "velunar"; }
  std::string message(int value) const override {
    // A number that is no enumerator, such as 0 or 16, matches no case and falls through to the
    // generic text below.
    switch (static_cast<Error>(value)) {
      case Error::kAddressUnusable:
        return "the address cannot be used";
      case Error::kConnectionFailed:
        return "no connection to the server";
      case Error::kServerRefused:
        return "the server refused the request";
      case Error::kTransferStopped:
        return "the transfer was stopped by its receiver";
      case Error::kTransferFailed:
        return "the transfer failed";
      case Error::kNotALibraryPath:
        return "not a path to a library";
      case Error::kLibraryNotLoaded:
        return "the file cannot be loaded as a library";
      case Error::kNoDisplay:
        return "no X display";
      case Error::kNoKeyInjection:
        return "the X display has no XTest extension";
      case Error::kNoPointerBarriers:
        return "the X display has no pointer barriers (XFixes 5)";
      // The copy's own reasons are read by the one who mirrors, in the
      // program's language.
      case Error::kTargetReadOnly:
        return "hedefteki dosya salt okunur";
      case Error::kNotAFile:
        return "kaynak artık bir dosya değil";
      case Error::kFileInOtherSpelling:
        return "hedefte adı yalnızca harflerin büyüklüğüyle ya da yazılışıyla ayrılan bir dosya "
               "var";
      case Error::kFolderInOtherSpelling:
        return "hedefte adı yalnızca harflerin büyüklüğüyle ya da yazılışıyla ayrılan bir klasör "
               "var";
      case Error::kWayOfAnotherUser:
        return "yönetici bu yoldan gitmez: yol, başka bir kullanıcının bağlantısından ya da "
               "klasöründen geçerek onun okuyamayacağı ya da yazamayacağı bir yere varıyor";
    }
    // For example, a value of 16 gives "unknown failure 16".
    return "unknown failure " + std::to_string(value);
  }
};

}  // namespace

// Categories compare by address, so codes made from Error are equal only because they all share
// this one instance.
const std::error_category& ErrorCategory() {
  static const Category category;
  return category;
}

}  // namespace velunar::platform
