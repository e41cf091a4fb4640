/*
 * Implements the registry calls over one registry file. Each handle stands for a full path such as
 * "HKEY_CURRENT_USER\Software\App"; the three root keys are their own handles and have no entry in
 * handles_. Each read parses the whole file again through Load. Each change goes through Edit,
 * which runs a lambda on a RegistryDocument inside store_.Modify and writes text back only when
 * the change succeeded and altered the text. A key's existence is checked at each call, so a
 * handle can outlive its key and then gets ERROR_KEY_DELETED.
 */
#include "settings/registry_file.h"

#include <cstring>
#include <limits>

#include "settings/registry_names.h"

namespace velunar::settings {

using namespace platform;  // the registry's types, root keys and status numbers

namespace {

using regfile::RegistryDocument;

// Only these three handle values have names of their own; any other handle is looked up in
// handles_.
std::optional<std::string_view> RootName(RegKey key) {
  switch (key) {
    case HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    default:
      return std::nullopt;
  }
}

// FullPath joins every non-empty sub-path with a backslash, so a path without one can only be a
// root key's.
bool IsRootPath(std::string_view full) {
  return full.find('\\') == std::string_view::npos;
}

// Root keys exist even in an empty file: no `[HKEY_...]` line is needed for them.
bool Exists(const RegistryDocument& document, std::string_view full) {
  return IsRootPath(full) || document.KeyExists(full);
}

// Names may not hold characters that would break the file's lines.
bool IsValidName(std::string_view name) {
  // The three-character view keeps the NUL in the set; a plain literal would end the view at it.
  return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

// "Software\App\\" gives "Software\App", so a trailing separator names the same key; a path of
// only backslashes becomes empty and means the parent itself.
std::string_view WithoutTrailingBackslashes(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

}  // namespace

std::optional<std::string> FileRegistry::KeyPath(RegKey key) {
  // Roots are answered without the lock; the found path is returned as a copy, so nothing points
  // into handles_ once the lock is released.
  if (const auto root = RootName(key)) return std::string(*root);
  const std::lock_guard lock(mutex_);
  const auto it = handles_.find(key);
  if (it == handles_.end()) return std::nullopt;
  return it->second;
}

// Example: HKEY_CURRENT_USER with "Software\App\" gives "HKEY_CURRENT_USER\Software\App". A
// leading backslash, an empty part ("a\\b") or a NUL, CR or LF gives ERROR_INVALID_PARAMETER.
RegStatus FileRegistry::FullPath(RegKey parent, std::string_view path, std::string& full) {
  const auto base = KeyPath(parent);
  if (!base) return ERROR_INVALID_HANDLE;
  path = WithoutTrailingBackslashes(path);
  if (path.empty()) {
    full = *base;
    return ERROR_SUCCESS;
  }
  if (path.front() == '\\' || path.find("\\\\") != std::string_view::npos || !IsValidName(path)) {
    return ERROR_INVALID_PARAMETER;
  }
  full = *base + '\\' + std::string(path);
  // Deeper than the registry allows: the file could not hold it.
  if (regfile::KeyDepth(full) > regfile::kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

RegKey FileRegistry::NewHandle(std::string full) {
  const std::lock_guard lock(mutex_);
  // Handle numbers only grow, so a closed handle's number is not given out again by this object.
  const RegKey handle = next_handle_++;
  handles_.emplace(handle, std::move(full));
  return handle;
}

// `document` is filled only when the status is ERROR_SUCCESS, so callers must check the status
// before using it.
RegStatus FileRegistry::Load(std::optional<RegistryDocument>& document) {
  std::string text;
  switch (store_.Read(text)) {
    case RegistryStore::ReadResult::kMissing:
      document.emplace();
      return ERROR_SUCCESS;
    case RegistryStore::ReadResult::kFailed:
      return ERROR_REGISTRY_IO_FAILED;
    case RegistryStore::ReadResult::kDamaged:
      return ERROR_BADDB;
    case RegistryStore::ReadResult::kRefused:
      return ERROR_ACCESS_DENIED;
    case RegistryStore::ReadResult::kRead:
      break;
  }
  // A file that reads but does not parse is reported as ERROR_BADDB here, whereas Edit sets such a
  // file aside and starts over.
  auto parsed = regfile::ParseDocument(text);
  if (!parsed) return ERROR_BADDB;
  document.emplace(std::move(*parsed));
  return ERROR_SUCCESS;
}

RegStatus FileRegistry::Edit(const std::function<RegStatus(RegistryDocument&)>& change) {
  // `exists` is false for a missing file, which then starts as an empty document; the returned
  // decision tells the store what text to write, if any, and whether to move the old file aside.
  return store_.Modify([&change](const std::string& text, bool exists) {
    RegistryStore::Decision decision;
    std::optional<regfile::Document> parsed =
        exists ? regfile::ParseDocument(text) : std::optional<regfile::Document>(std::in_place);
    if (!parsed) {
      decision.set_aside = true;
      parsed.emplace();
    }
    RegistryDocument document(std::move(*parsed));
    // Comparing the text before and after lets a change that alters nothing, such as creating a
    // key that exists, leave the file unwritten.
    const std::string before = document.Text();
    decision.status = change(document);
    std::string after = document.Text();
    if (decision.status == ERROR_SUCCESS && after != before) {
      // A UTF-8 file (written by hand or by an earlier version) is written
      // back as regedit writes, so that regedit reads its letters right.
      if (document.encoding() == regfile::Encoding::kUtf8 && document.ConvertToUtf16()) {
        // ConvertToUtf16 leaves the document untouched when it refuses (a REGEDIT4 header or bytes
        // that are not UTF-8), so the UTF-8 text from before is written instead.
        after = document.Text();
      }
      decision.text = std::move(after);
    }
    // A damaged file goes aside only for the new file that takes its place;
    // a change that failed or changed nothing leaves it as it was.
    if (!decision.text) decision.set_aside = false;
    return decision;
  });
}

// Opens the key `path` below `parent` or, with create, makes it with its
// missing parents. The root is its own handle.
RegStatus FileRegistry::ReachKey(RegKey parent, std::string_view path, bool create,
                                 RegKey* result) {
  // Once the pointer is checked, *result is set to 0 before any other step, so every later failure
  // leaves 0 there.
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = 0;
  std::string full;
  if (const RegStatus status = FullPath(parent, path, full); status != ERROR_SUCCESS) {
    return status;
  }
  // Only a root parent with an empty path reaches here; a non-root parent with an empty path gets
  // a new handle to its own path.
  if (IsRootPath(full)) {
    *result = parent;
    return ERROR_SUCCESS;
  }
  RegStatus status = ERROR_SUCCESS;
  if (create) {
    // Creation runs under the store's lock; a name that a UTF-16 file cannot hold is refused
    // before the file changes.
    status = Edit([&full](RegistryDocument& document) {
      if (document.KeyExists(full)) return ERROR_SUCCESS;
      if (!regfile::CanHold(document.encoding(), full)) return ERROR_INVALID_PARAMETER;
      document.CreateKey(full);
      return ERROR_SUCCESS;
    });
  } else {
    // Opening reads the file without writing it; a missing file parses as empty, so only roots can
    // be opened then.
    std::optional<RegistryDocument> document;
    status = Load(document);
    if (status == ERROR_SUCCESS && !document->KeyExists(full)) status = ERROR_FILE_NOT_FOUND;
  }
  // A handle is made only after the key is known to exist, so a failing call adds nothing to
  // handles_.
  if (status == ERROR_SUCCESS) *result = NewHandle(std::move(full));
  return status;
}

RegStatus FileRegistry::OpenKey(RegKey parent, std::string_view path, RegKey* result) {
  return ReachKey(parent, path, false, result);
}

RegStatus FileRegistry::OpenKeyEx(RegKey parent, std::string_view path, std::uint32_t /*options*/,
                                  std::uint32_t /*access*/, RegKey* result) {
  return OpenKey(parent, path, result);
}

RegStatus FileRegistry::CreateKey(RegKey parent, std::string_view path, RegKey* result) {
  return ReachKey(parent, path, true, result);
}

// With size null only the type is given; with data null and size set, only the size. Example: 6
// bytes of data and *size of 4 give *size 6 and ERROR_MORE_DATA, and the type is written already.
RegStatus FileRegistry::QueryValueEx(RegKey key, std::string_view name, std::uint32_t* type,
                                     std::uint8_t* data, std::uint32_t* size) {
  const auto path = KeyPath(key);
  if (!path) return ERROR_INVALID_HANDLE;
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  std::optional<RegistryDocument> document;
  if (const RegStatus status = Load(document); status != ERROR_SUCCESS) return status;
  // The handle outlived its key: the key was deleted after it was opened.
  if (!Exists(*document, *path)) return ERROR_KEY_DELETED;
  const regfile::Value* value = document->FindValue(*path, name);
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;
  // Data longer than a 32-bit size can state cannot be reported at all.
  if (value->data.size() > std::numeric_limits<std::uint32_t>::max()) return ERROR_MORE_DATA;
  const auto needed = static_cast<std::uint32_t>(value->data.size());
  if (type != nullptr) *type = value->type;
  if (size == nullptr) return ERROR_SUCCESS;
  if (data != nullptr) {
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    if (needed > 0) std::memcpy(data, value->data.data(), needed);
  }
  *size = needed;
  return ERROR_SUCCESS;
}

RegStatus FileRegistry::SetValueEx(RegKey key, std::string_view name, std::uint32_t type,
                                   const std::uint8_t* data, std::uint32_t size) {
  const auto path = KeyPath(key);
  if (!path) return ERROR_INVALID_HANDLE;
  // Null data with a size of 0 stores an empty value.
  if ((data == nullptr && size > 0) || !IsValidName(name)) return ERROR_INVALID_PARAMETER;
  regfile::Value value{
      type, size > 0 ? std::string(reinterpret_cast<const char*>(data), size) : std::string()};
  return Edit([&](RegistryDocument& document) {
    if (!Exists(document, *path)) return ERROR_KEY_DELETED;
    // A UTF-16 file holds text only: bytes that are not UTF-8 in a name or in
    // the data of a text type have no place in it.
    if (!regfile::CanHold(document.encoding(), name) ||
        !regfile::CanHold(document.encoding(), value)) {
      return ERROR_INVALID_PARAMETER;
    }
    document.SetValue(*path, name, value);
    return ERROR_SUCCESS;
  });
}

// Only the handle is checked here.
RegStatus FileRegistry::FlushKey(RegKey key) {
  // Every change reaches the disk before its call returns.
  return KeyPath(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Closing a root always succeeds, since roots hold no entry.
RegStatus FileRegistry::CloseKey(RegKey key) {
  if (RootName(key)) return ERROR_SUCCESS;
  const std::lock_guard lock(mutex_);
  return handles_.erase(key) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

RegStatus FileRegistry::DeleteKey(RegKey parent, std::string_view path) {
  std::string full;
  if (const RegStatus status = FullPath(parent, path, full); status != ERROR_SUCCESS) {
    return status;
  }
  // An empty path would name the parent itself, so deleting through it is refused; a root
  // therefore cannot be deleted.
  if (WithoutTrailingBackslashes(path).empty()) return ERROR_INVALID_PARAMETER;
  return Edit([&full](RegistryDocument& document) {
    if (!document.KeyExists(full)) return ERROR_FILE_NOT_FOUND;
    // A key with sub-keys is refused here, which keeps the precondition of
    // RegistryDocument::DeleteKey.
    if (document.HasSubKeys(full)) return ERROR_ACCESS_DENIED;
    document.DeleteKey(full);
    return ERROR_SUCCESS;
  });
}

RegStatus FileRegistry::DeleteValue(RegKey key, std::string_view name) {
  const auto path = KeyPath(key);
  if (!path) return ERROR_INVALID_HANDLE;
  // The name is not checked: a name with a line break cannot be in the file, so it is simply not
  // found.
  return Edit([&](RegistryDocument& document) {
    if (!Exists(document, *path)) return ERROR_KEY_DELETED;
    return document.DeleteValue(*path, name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

}  // namespace velunar::settings
