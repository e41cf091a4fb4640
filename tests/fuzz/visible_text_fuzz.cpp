// Names as velunar-sync writes them (VisibleText): whatever bytes a name
// holds, what is written is well-formed UTF-8 without a character that acts
// on a terminal; a name without such characters is written unchanged; and a
// name without backslashes of its own is read back from what is written,
// byte for byte, so that no escape loses or invents a byte.
// Input: the name's bytes, all of them.
#include <string>

#include "portable/visible_text.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velunar::fuzz::Show;
  velunar::fuzz::Input in(data, size);
  const std::string name = in.Rest();
  const std::string shown = velunar::portable::VisibleText(name);
  const std::string detail = "name " + Show(name) + "\nshown " + Show(shown);

  FUZZ_CHECK(velunar::fuzz::IsPlainUtf8(shown), detail);
  if (velunar::fuzz::IsPlainUtf8(name)) FUZZ_CHECK(shown == name, detail);
  if (name.find('\\') == std::string::npos) {
    std::string back;
    FUZZ_CHECK(velunar::fuzz::ReadEscapes(shown, back), detail);
    FUZZ_CHECK(back == name, detail + "\nread back " + Show(back));
  }
  return 0;
}
