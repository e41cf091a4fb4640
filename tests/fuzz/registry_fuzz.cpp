// The registry file: a text that parses writes back byte for byte; a value
// set (or deleted) through the file registry leaves a file that parses
// again, gives back exactly what was written, keeps every other key and
// value, and keeps every line that the change did not touch as it was.
// Input: one byte of options, one byte of the value type, then the key
// path, the value name and the value's data separated by 0x1F, and the rest
// is the file.
#include <cstring>
#include <optional>

#include "platform/registry_store.h"
#include "settings/registry_document.h"
#include "settings/registry_file.h"
#include "settings/registry_names.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace velunar::platform;
using namespace velunar::settings;
using velunar::fuzz::Show;

class MemoryStore final : public RegistryStore {
 public:
  MemoryStore(std::string text, bool exists) : text_(std::move(text)), exists_(exists) {}
  ReadResult Read(std::string& text) override {
    text = text_;
    return exists_ ? ReadResult::kRead : ReadResult::kMissing;
  }
  RegStatus Modify(const std::function<Decision(const std::string&, bool)>& decide) override {
    const Decision decision = decide(text_, exists_);
    set_aside_ = set_aside_ || decision.set_aside;
    if (decision.text) text_ = *decision.text, exists_ = true;
    return decision.status;
  }
  const std::string& text() const { return text_; }
  bool set_aside() const { return set_aside_; }

 private:
  std::string text_;
  bool exists_;
  bool set_aside_ = false;
};

struct Entry {
  std::string key;
  std::string name;
};

// Every key and every value name that the document's lines mention.
void Mentioned(const regfile::Document& document, std::vector<std::string>& keys,
               std::vector<Entry>& values) {
  std::string key;
  for (const regfile::Line& line : document.lines) {
    if (line.kind == regfile::LineKind::kKey || line.kind == regfile::LineKind::kDeletedKey) {
      key = line.key;
      keys.push_back(key);
    } else if (line.kind != regfile::LineKind::kOther) {
      values.push_back({key, line.name});
    }
  }
}

std::string ShowValue(const regfile::Value* value) {
  if (value == nullptr) return "none";
  return "type " + std::to_string(value->type) + " " + Show(value->data);
}

// Whether the old lines, less the changed value's, stand in the new file in
// the same order and with the same bytes. A last line without its end may
// have gained one (and a "\r" at its end then belongs to a "\r\n").
bool UntouchedLinesKept(const regfile::Document& before, const regfile::Document& after,
                        std::string_view changed_name, bool converted, std::string& missing) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < before.lines.size(); ++i) {
    const regfile::Line& line = before.lines[i];
    if (line.kind == regfile::LineKind::kValue && regfile::SameName(line.name, changed_name)) {
      continue;
    }
    if (converted && line.kind == regfile::LineKind::kValue &&
        regfile::IsTextType(line.value.type)) {
      continue;  // rewritten in UTF-16LE
    }
    const bool open_end = i + 1 == before.lines.size() && line.ending.empty();
    const auto same = [&line, open_end](const regfile::Line& now) {
      return open_end ? (now.text + now.ending).starts_with(line.text)
                      : now.text == line.text && now.ending == line.ending;
    };
    while (next < after.lines.size() && !same(after.lines[next])) ++next;
    if (next == after.lines.size()) {
      missing = Show(line.text + line.ending);
      return false;
    }
    ++next;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velunar::fuzz::Input in(data, size);
  const std::uint8_t options = in.Byte();
  const std::uint8_t type_byte = in.Byte();
  const std::string path = in.Text();
  const std::string name = in.Text();
  const std::string bytes = in.Text();
  const std::string file = in.Rest();
  const bool exists = (options & 1U) == 0;
  const bool delete_after = (options & 2U) != 0;
  // The common types, and now and then any number.
  const std::uint32_t type = (options & 4U) != 0 ? type_byte * 0x01010101U : type_byte % 12U;

  const std::optional<regfile::Document> before = regfile::ParseDocument(file);
  if (before) FUZZ_CHECK(regfile::WriteDocument(*before) == file, Show(file));

  MemoryStore store(file, exists);
  FileRegistry registry(store);
  RegKey key = 0;
  if (registry.CreateKey(HKEY_LOCAL_MACHINE, path, &key) != ERROR_SUCCESS) return 0;
  std::string_view below = path;
  while (!below.empty() && below.back() == '\\') below.remove_suffix(1);
  const std::string full_path =
      below.empty() ? "HKEY_LOCAL_MACHINE" : "HKEY_LOCAL_MACHINE\\" + std::string(below);
  const RegStatus set =
      registry.SetValueEx(key, name, type, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                          static_cast<std::uint32_t>(bytes.size()));
  const std::string detail = "key " + Show(path) + " name " + Show(name) + " type " +
                             std::to_string(type) + " data " + Show(bytes) + "\nfile " +
                             Show(file) + "\nnow  " + Show(store.text());
  if (set != ERROR_SUCCESS) return 0;

  // What was written reads back.
  std::uint32_t got_type = 0;
  std::vector<std::uint8_t> buffer(bytes.size() + 1);
  auto got_size = static_cast<std::uint32_t>(buffer.size());
  FUZZ_CHECK(registry.QueryValueEx(key, name, &got_type, buffer.data(), &got_size) == ERROR_SUCCESS,
             detail);
  FUZZ_CHECK(
      got_type == type && got_size == bytes.size() &&
          std::memcmp(bytes.data(), buffer.data(), bytes.size()) == 0,
      detail + "\nread type " + std::to_string(got_type) + " size " + std::to_string(got_size));
  if (delete_after) {
    FUZZ_CHECK(registry.DeleteValue(key, name) == ERROR_SUCCESS, detail);
    got_size = static_cast<std::uint32_t>(buffer.size());
    FUZZ_CHECK(registry.QueryValueEx(key, name, &got_type, buffer.data(), &got_size) ==
                   ERROR_FILE_NOT_FOUND,
               detail);
  }
  registry.CloseKey(key);

  // The new file parses, writes back as itself and holds the value.
  const std::optional<regfile::Document> after = regfile::ParseDocument(store.text());
  FUZZ_CHECK(after.has_value(), detail);
  FUZZ_CHECK(regfile::WriteDocument(*after) == store.text(), detail);
  const regfile::RegistryDocument now(*after);
  const regfile::Value* stored = now.FindValue(full_path, name);
  if (delete_after) {
    FUZZ_CHECK(stored == nullptr, detail);
  } else {
    FUZZ_CHECK(stored != nullptr && stored->type == type && stored->data == bytes,
               detail + "\nstored " + ShowValue(stored));
  }
  // A file that could not be parsed was set aside and replaced whole.
  FUZZ_CHECK(store.set_aside() == (exists && !before), detail);
  if (!before || !exists) return 0;

  // Everything else as it was: keys, values and the lines themselves.
  const regfile::RegistryDocument then(*before);
  std::vector<std::string> keys;
  std::vector<Entry> values;
  Mentioned(*before, keys, values);
  for (const std::string& old_key : keys) {
    FUZZ_CHECK(!then.KeyExists(old_key) || now.KeyExists(old_key),
               detail + "\nlost " + Show(old_key));
  }
  for (const Entry& entry : values) {
    if (regfile::SameName(entry.key, full_path) && regfile::SameName(entry.name, name)) continue;
    const regfile::Value* was = then.FindValue(entry.key, entry.name);
    const regfile::Value* is = now.FindValue(entry.key, entry.name);
    FUZZ_CHECK((was == nullptr) == (is == nullptr) && (was == nullptr || *was == *is),
               detail + "\n" + Show(entry.key) + " " + Show(entry.name) + " was " + ShowValue(was) +
                   ", is " + ShowValue(is));
  }
  // A UTF-8 file with the version 5 header may come back in UTF-16, as regedit
  // writes; then its hex(n) lines of text types are written in UTF-16LE.
  const bool converted = before->encoding != after->encoding;
  FUZZ_CHECK(!converted || (before->encoding == regfile::Encoding::kUtf8 &&
                            after->encoding == regfile::Encoding::kUtf16),
             detail);
  std::string missing;
  FUZZ_CHECK(UntouchedLinesKept(*before, *after, name, converted, missing),
             detail + "\nline " + missing);
  return 0;
}
