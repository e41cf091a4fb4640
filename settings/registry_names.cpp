#include "settings/registry_names.h"

#include "portable/name_letters.h"
#include "portable/utf8.h"

namespace velunar::settings::regfile {
namespace {

// Windows compares registry names by their capitals, and only for the letters
// up to Latin Extended-A. Unlike the file systems' case tables, the registry
// takes the dotless ı for I as well; İ stays itself.
char32_t Upper(char32_t c) {
  if (c == U'ı') return U'I';
  return c <= 0x17E ? portable::NameCapitalLetter(c) : c;
}

}  // namespace

std::string FoldCase(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    char32_t c = 0;
    const std::size_t length = portable::Utf8SequenceAt(name, at, c);
    if (length == 0) {
      folded += name[at++];  // a byte that is not UTF-8 stays as it is
      continue;
    }
    portable::AppendUtf8(folded, Upper(c));
    at += length;
  }
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  return FoldCase(a) == FoldCase(b);
}

bool IsSameOrBelow(std::string_view key, std::string_view ancestor) {
  return key.substr(0, ancestor.size()) == ancestor &&
         (key.size() == ancestor.size() || key[ancestor.size()] == '\\');
}

}  // namespace velunar::settings::regfile
