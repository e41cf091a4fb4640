/*
 * Keeps a registry file's line list as the only record. Each edit changes, adds or removes lines
 * in place, keeping the file's spelling, endings and other lines, and then Replay rebuilds the
 * tree of keys and values from the whole list. Lookups walk that tree by case-folded names. Edits
 * scan from LiveFrom, because lines before a matching deletion line no longer count.
 */
#include "settings/registry_document.h"

#include "settings/registry_names.h"

namespace velunar::settings::regfile {
namespace {

Line MakeLine(LineKind kind, std::string text) {
  Line line;
  line.kind = kind;
  line.text = std::move(text);
  return line;
}

bool IsBlank(const Line& line) {
  return line.text.find_first_not_of(" \t") == std::string::npos;
}

bool IsFileHeader(const Line& line) {
  const std::size_t first = line.text.find_first_not_of(" \t");
  return first != std::string::npos &&
         (line.text.compare(first, kFileHeader.size(), kFileHeader) == 0 ||
          line.text.compare(first, kRegedit4Header.size(), kRegedit4Header) == 0);
}

}  // namespace

RegistryDocument::RegistryDocument(Document document) : document_(std::move(document)) {
  Replay();
}

// Walks the folded path one backslash part at a time. With create, missing parts are added as
// empty nodes, so "a\b\c" also makes "a" and "a\b".
RegistryDocument::KeyNode* RegistryDocument::FindNode(std::string_view folded, bool create) {
  KeyNode* node = &keys_;
  while (node != nullptr) {
    const std::size_t cut = folded.find('\\');
    const std::string part(folded.substr(0, cut));
    auto it = node->children.find(part);
    if (it == node->children.end()) {
      if (!create) return nullptr;
      it = node->children.emplace(part, std::make_unique<KeyNode>()).first;
    }
    node = it->second.get();
    if (cut == std::string_view::npos) break;
    folded.remove_prefix(cut + 1);
  }
  return node;
}

const RegistryDocument::KeyNode* RegistryDocument::FindNode(std::string_view folded) const {
  // With create false, the walk changes nothing, so casting away const only reuses it.
  return const_cast<RegistryDocument*>(this)->FindNode(folded, false);
}

void RegistryDocument::Replay() {
  keys_.children.clear();
  KeyNode* current = nullptr;
  for (const Line& line : document_.lines) {
    switch (line.kind) {
      case LineKind::kKey:
        // Later lines of the same key open the same node, so sections repeated in the file merge,
        // and a later value of a name wins.
        current = FindNode(FoldCase(line.key), true);
        break;
      case LineKind::kDeletedKey: {
        // The key goes with everything below it; its parents stay.
        const std::string folded = FoldCase(line.key);
        const std::size_t cut = folded.rfind('\\');
        KeyNode* parent =
            cut == std::string::npos ? &keys_ : FindNode(folded.substr(0, cut), false);
        // For a top-level key, cut is npos and cut + 1 wraps to 0, so the whole name is erased
        // from the top.
        if (parent != nullptr) parent->children.erase(folded.substr(cut + 1));
        // Value lines after a deletion line belong to no key until the next key line, and they are
        // ignored.
        current = nullptr;
        break;
      }
      case LineKind::kValue:
        if (current != nullptr) current->values[FoldCase(line.name)] = line.value;
        break;
      case LineKind::kDeletedValue:
        if (current != nullptr) current->values.erase(FoldCase(line.name));
        break;
      case LineKind::kOther:
        break;
    }
  }
}

bool RegistryDocument::KeyExists(std::string_view key) const {
  return FindNode(FoldCase(key)) != nullptr;
}

bool RegistryDocument::HasSubKeys(std::string_view key) const {
  const KeyNode* node = FindNode(FoldCase(key));
  return node != nullptr && !node->children.empty();
}

const Value* RegistryDocument::FindValue(std::string_view key, std::string_view name) const {
  const KeyNode* node = FindNode(FoldCase(key));
  if (node == nullptr) return nullptr;
  const auto it = node->values.find(FoldCase(name));
  return it == node->values.end() ? nullptr : &it->second;
}

std::size_t RegistryDocument::LiveFrom(const std::string& folded) const {
  std::size_t from = 0;
  for (std::size_t i = 0; i < document_.lines.size(); ++i) {
    const Line& line = document_.lines[i];
    // Keeps the index after the last deletion line for which IsSameOrBelow holds; it is 0 when
    // there is none.
    if (line.kind == LineKind::kDeletedKey && IsSameOrBelow(folded, FoldCase(line.key))) {
      from = i + 1;
    }
  }
  return from;
}

bool RegistryDocument::IsKeyLine(const Line& line, const std::string& folded) const {
  return line.kind == LineKind::kKey && FoldCase(line.key) == folded;
}

std::string RegistryDocument::Ending() const {
  if (!document_.lines.empty() && !document_.lines.front().ending.empty()) {
    return document_.lines.front().ending;
  }
  return document_.encoding == Encoding::kUtf16 ? "\r\n" : "\n";
}

void RegistryDocument::Insert(std::size_t at, std::string text) {
  Line line = MakeLine(LineKind::kOther, std::move(text));
  line.ending = Ending();
  // A last line without an ending gets one, or the appended text would run on from it.
  if (at == document_.lines.size() && at > 0 && document_.lines.back().ending.empty()) {
    document_.lines.back().ending = line.ending;
  }
  document_.lines.insert(document_.lines.begin() + static_cast<std::ptrdiff_t>(at),
                         std::move(line));
}

void RegistryDocument::CreateKey(std::string_view key) {
  if (KeyExists(key)) return;
  AppendSection(key);
  Replay();
}

void RegistryDocument::AppendSection(std::string_view key) {
  bool has_header = false;
  for (const Line& line : document_.lines) {
    has_header = has_header || (line.kind == LineKind::kOther && IsFileHeader(line));
  }
  if (!has_header) {
    Insert(0, std::string(kFileHeader));
    Insert(1, "");
  }
  // The list holds at least the header line here, so back() is valid. A blank line is added to set
  // the new section apart, unless one is already there.
  if (!IsBlank(document_.lines.back())) Insert(document_.lines.size(), "");
  Insert(document_.lines.size(), FormatKeyLine(key));
  // Insert made a plain line; marking it as a key line with the spelling given lets Replay and
  // later scans see it.
  document_.lines.back().kind = LineKind::kKey;
  document_.lines.back().key = key;
}

void RegistryDocument::SetValue(std::string_view key, std::string_view name, const Value& value) {
  const std::string folded = FoldCase(key);
  const std::string folded_name = FoldCase(name);
  std::size_t section_end = std::string::npos;
  std::size_t match = std::string::npos;
  bool inside = false;
  // section_end follows the last key or entry line in any live section of this key, so a new value
  // goes after the latest section. match keeps the last line of this name, whether it is a value
  // or its deletion.
  for (std::size_t i = LiveFrom(folded); i < document_.lines.size(); ++i) {
    const Line& line = document_.lines[i];
    if (line.kind == LineKind::kKey || line.kind == LineKind::kDeletedKey) {
      inside = IsKeyLine(line, folded);
      if (inside) section_end = i;
    } else if (inside && line.kind != LineKind::kOther) {
      section_end = i;
      if (FoldCase(line.name) == folded_name) match = i;
    }
  }
  // When the last line of the name is a deletion, the new value goes after it, so Replay ends with
  // the value set.
  if (match != std::string::npos && document_.lines[match].kind == LineKind::kValue) {
    Line& line = document_.lines[match];  // keeps the name as the file spells it
    line.text = FormatValueLine(line.name, value, Ending(), document_.encoding);
    line.value = value;
  } else {
    if (section_end == std::string::npos) {
      AppendSection(key);  // a new section at the end of the file
      section_end = document_.lines.size() - 1;
    }
    Insert(section_end + 1, FormatValueLine(name, value, Ending(), document_.encoding));
    Line& line = document_.lines[section_end + 1];
    line.kind = LineKind::kValue;
    line.name = name;
    line.value = value;
  }
  Replay();
}

bool RegistryDocument::DeleteValue(std::string_view key, std::string_view name) {
  if (FindValue(key, name) == nullptr) return false;
  const std::string folded = FoldCase(key);
  const std::string folded_name = FoldCase(name);
  auto& lines = document_.lines;
  bool inside = false;
  for (std::size_t i = LiveFrom(folded); i < lines.size();) {
    const Line& line = lines[i];
    if (line.kind == LineKind::kKey || line.kind == LineKind::kDeletedKey) {
      inside = IsKeyLine(line, folded);
    } else if (inside && line.kind == LineKind::kValue && FoldCase(line.name) == folded_name) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  Replay();
  return true;
}

void RegistryDocument::DeleteKey(std::string_view key) {
  const std::string folded = FoldCase(key);
  auto& lines = document_.lines;
  std::size_t first_removed = std::string::npos;
  bool inside = false;
  for (std::size_t i = LiveFrom(folded); i < lines.size();) {
    const Line& line = lines[i];
    if (line.kind == LineKind::kKey || line.kind == LineKind::kDeletedKey) {
      inside = IsKeyLine(line, folded);
    }
    // Removes the key lines and entries of the key's live sections. Blank and other lines stay,
    // and sections of keys below this key are not touched.
    if (inside && line.kind != LineKind::kOther) {
      if (first_removed == std::string::npos) first_removed = i;
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  Replay();
  const std::size_t cut = key.rfind('\\');
  const std::string_view parent = key.substr(0, cut == std::string_view::npos ? 0 : cut);
  // Replay makes parents from key lines, so removing the only line that named "a\b\c" can drop
  // "a\b" too. A key line for that parent then goes in where the removal began. A parent with no
  // backslash in it is not restored.
  if (parent.find('\\') != std::string_view::npos && !KeyExists(parent) &&
      first_removed != std::string::npos) {
    Insert(first_removed, FormatKeyLine(parent));
    lines[first_removed].kind = LineKind::kKey;
    lines[first_removed].key = parent;
    Replay();
  }
}

}  // namespace velunar::settings::regfile
