// A registry file as a tree of keys and values, changed line by line: a
// change rewrites or inserts only the lines of the value or key it touches,
// so comments, blank lines, other keys and a person's spacing stay as they
// were. Plain C++, no operating system calls.
//
// The lines are read the way regedit imports them, in order: `[key]` creates
// the key and its parents, `[-key]` removes it with everything below it,
// `"name"=-` removes a value, and a later line wins over an earlier one.
// Keys are full paths with the root's name first
// ("HKEY_LOCAL_MACHINE\Software\..."), compared without regard to case.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "settings/registry_text.h"

namespace velunar::settings::regfile {

class RegistryDocument {
 public:
  // An empty registry; the first change adds the file header.
  RegistryDocument() = default;
  explicit RegistryDocument(Document document);

  bool KeyExists(std::string_view key) const;
  bool HasSubKeys(std::string_view key) const;
  const Value* FindValue(std::string_view key, std::string_view name) const;

  // Adds `[key]` at the end unless the key exists.
  void CreateKey(std::string_view key);
  // Rewrites the line that holds the value, or adds one at the end of the
  // key's last section (or in a new section at the end of the file).
  void SetValue(std::string_view key, std::string_view name, const Value& value);
  // Removes the value's lines; false when the value does not exist.
  bool DeleteValue(std::string_view key, std::string_view name);
  // Removes the key's sections; the caller makes sure that it exists and has
  // no sub-keys. A parent that existed only through it keeps existing.
  void DeleteKey(std::string_view key);

  // The file's bytes, in the document's encoding.
  std::string Text() const { return WriteDocument(document_); }
  Encoding encoding() const { return document_.encoding; }
  // See regfile::ConvertToUtf16.
  bool ConvertToUtf16() { return regfile::ConvertToUtf16(document_); }

 private:
  // The keys as a tree of parts, so that a key line costs the length of its
  // path whatever its depth.
  struct KeyNode {
    std::map<std::string, Value> values;                       // by folded name
    std::map<std::string, std::unique_ptr<KeyNode>> children;  // by folded part
  };

  // The key's node, or null; with `create`, the key and its missing parents
  // are made.
  KeyNode* FindNode(std::string_view folded, bool create);
  const KeyNode* FindNode(std::string_view folded) const;
  void Replay();
  // Adds `[key]` at the end of the file (and the file header when missing).
  void AppendSection(std::string_view key);
  // The index after the last `[-key]` that removes `folded` or a parent of
  // it: earlier lines no longer count for that key.
  std::size_t LiveFrom(const std::string& folded) const;
  bool IsKeyLine(const Line& line, const std::string& folded) const;
  void Insert(std::size_t at, std::string text);
  std::string Ending() const;

  Document document_;
  KeyNode keys_;  // its children are the root keys
};

}  // namespace velunar::settings::regfile
