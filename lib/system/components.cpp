// The component registry of the run: factories of the program itself and
// identifiers of registered libraries, each with the library's resolved path.
#include "lib/system/components.h"

#include <map>
#include <mutex>
#include <variant>

#include "lib/files/file_probes.h"
#include "lib/system/component_library.h"
#include "platform/letter_case.h"
#include "platform/libraries.h"
#include "portable/utf8.h"

namespace velunar::system {
namespace {

using Provider = std::variant<ComponentFactory, std::string>;  // factory or library path

// One registry for the run; its mutex guards every read and change of providers.
struct Registry {
  std::mutex mutex;
  // Identifiers differing only in letter case share one entry, and a later registration replaces
  // the earlier.
  std::map<std::string, Provider> providers;  // by upper-cased identifier
};

Registry& TheRegistry() {
  // A function-local static is built on the first call, and C++ makes that start thread-safe.
  static Registry registry;
  return registry;
}

std::string Key(std::string_view identifier) {
  return platform::PlainUpperCase(identifier);
}

template <typename Routine>
Routine Entry(platform::LibraryHandle library, const char* name) {
  return reinterpret_cast<Routine>(platform::NativeLibraries().Symbol(library, name));
}

// Whether a directory search for plain files finds the path.
bool FindsPlainFile(const std::string& path, platform::FileSystem& fs) {
  // A bare "lib.so" is looked for in "."; a path ending in a separator leaves an empty name and
  // gives false.
  const std::size_t cut = path.find_last_of(platform::kPathSeparator);
  const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.empty()) return false;
  std::error_code ec;
  // Names are compared byte for byte, so letter case must agree even where the system ignores it;
  // the first entry of that name decides.
  for (const platform::FolderEntry& entry : fs.ListFolder(folder, true, ec)) {
    if (entry.name == name) return entry.kind == platform::EntryKind::kFile;
  }
  return false;
}

void RecordLibrary(platform::LibraryHandle library, const std::string& path, bool unregister) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  // Only identifiers recorded for this library path go; factories hold no path and stay.
  if (unregister) {
    std::erase_if(registry.providers, [&path](const auto& item) {
      const std::string* owner = std::get_if<std::string>(&item.second);
      return owner && *owner == path;
    });
    return;
  }
  const auto identifiers = Entry<IdentifiersEntry>(library, kIdentifiersEntry);
  const char* const* list = identifiers ? identifiers() : nullptr;
  // Each listed identifier now points at the library path, replacing any factory or library of the
  // same key; without the entry nothing is recorded.
  for (; list && *list; ++list) registry.providers[Key(*list)] = path;
}

text::ObjectRef CreateFromLibrary(const std::string& path, std::string_view identifier) {
  std::error_code error;
  // The library is loaded afresh for each object, since RegisterComponent let go of its handle.
  platform::LibraryHandle library = platform::NativeLibraries().Load(path, error);
  if (!library) throw ComponentError("cannot load " + path + ": " + error.message());
  const auto create = Entry<CreateEntry>(library, kCreateEntry);
  text::Object* object = create ? create(std::string(identifier).c_str()) : nullptr;
  if (!object) {
    // The library is freed before throwing, so a failed creation leaves it unloaded.
    platform::NativeLibraries().Free(library);
    throw ComponentError(path + " gives no object for " + std::string(identifier));
  }
  // The library stays loaded as long as the object lives.
  return text::ObjectRef(object, [library](text::Object* done) {
    delete done;
    platform::NativeLibraries().Free(library);
  });
}

}  // namespace

void RegisterComponentFactory(std::string_view identifier, ComponentFactory factory) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.providers[Key(identifier)] = std::move(factory);
}

void UnregisterComponentFactory(std::string_view identifier) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.providers.erase(Key(identifier));
}

text::ObjectRef CreateComponentObject(std::string_view identifier) {
  // The provider is copied under the lock and used after it, so a factory that registers or
  // creates components does not block on the non-recursive mutex.
  Provider provider;
  {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.providers.find(Key(identifier));
    if (found == registry.providers.end()) {
      throw ComponentError("no component is registered as " + std::string(identifier));
    }
    provider = found->second;
  }
  if (const std::string* path = std::get_if<std::string>(&provider)) {
    return CreateFromLibrary(*path, identifier);
  }
  text::ObjectRef object = std::get<ComponentFactory>(provider)();
  if (!object) throw ComponentError(std::string(identifier) + " gives no object");
  return object;
}

bool RegisterComponent(std::string_view path, bool unregister, platform::FileSystem& fs) {
  const std::string given(path);
  // Missing names and folders give false before any library is loaded.
  if (!FindsPlainFile(given, fs)) return false;
  // The library is loaded from exactly the file found, never searched for.
  const std::string resolved = fs.CanonicalPath(given);
  std::error_code error;
  platform::LibraryHandle library = platform::NativeLibraries().Load(resolved, error);
  if (!library) return false;
  bool result = false;
  if (const auto entry =
          Entry<RegistrationEntry>(library, unregister ? kUnregisterEntry : kRegisterEntry)) {
    // Only a result of 0 counts as success, and only then are identifiers recorded or removed.
    result = entry() == 0;
    if (result) RecordLibrary(library, resolved, unregister);
  }
  // The handle is freed whatever the outcome; objects load the library again when created.
  platform::NativeLibraries().Free(library);
  return result;
}

text::ObjectRef CreateObjectRegistering(std::string_view identifier, std::string& library_path,
                                        platform::FileSystem& fs) {
  text::ObjectRef object;
  try {
    object = CreateComponentObject(identifier);
  } catch (const ComponentError&) {
    object = nullptr;
  }
  // The trimmed path is written back into the caller's string.
  library_path = std::string(portable::Trim(library_path));
  if (!library_path.empty() && !object) {
    if (files::FileExists(library_path, false, fs) && RegisterComponent(library_path, false, fs)) {
      // This second attempt is not guarded, so a library that does not list the identifier throws
      // ComponentError here.
      object = CreateComponentObject(identifier);
    }
  }
  return object;
}

}  // namespace velunar::system
