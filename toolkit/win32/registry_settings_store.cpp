/*
 * Implements the toolkit settings store on the registry. The root enum picks HKEY_CURRENT_USER or
 * HKEY_LOCAL_MACHINE, and every key path passes through NormaliseSettingsKey first. OpenedKey
 * opens a key for a single operation and closes it on scope exit; its Query fetches a value's type
 * and bytes, which the read methods check before converting. Integers are stored as REG_DWORD and
 * texts as REG_SZ with their terminator. SystemSettingsStore hands out one function-static
 * instance.
 */
#include "toolkit/win32/registry_settings_store.h"

#include <cstring>
#include <vector>

#include "toolkit/win32/windows_api.h"

namespace toolkit::win32 {

namespace {

// Any root other than CurrentUser maps to HKEY_LOCAL_MACHINE.
HKEY RootKey(SettingsRoot root) { return root == SettingsRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

// The String's buffer is passed as it is, so callers first copy each StringView into a String to
// get a terminated buffer.
const wchar_t* RegistryText(const String& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// One opened key, closed with the object.
class OpenedKey {
 public:
  OpenedKey(SettingsRoot root, StringView key, REGSAM access) {
    String path;
    // A path that NormaliseSettingsKey rejects leaves key_ null, so the object tests false just
    // like a key that failed to open.
    if (!NormaliseSettingsKey(key, path)) return;
    if (RegOpenKeyExW(RootKey(root), RegistryText(path), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenedKey() {
    if (key_) RegCloseKey(key_);
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;

  explicit operator bool() const { return key_ != nullptr; }
  HKEY Handle() const { return key_; }

  // The value's type and bytes; false when it is missing.
  bool Query(StringView name, DWORD& type, std::vector<BYTE>& data) const {
    const String valueName(name);
    DWORD size = 0;
    // The first call passes no buffer and only learns the size.
    if (RegQueryValueExW(key_, RegistryText(valueName), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    // A value may grow between the two calls: ask again until it fits.
    for (;;) {
      data.resize(size);
      const LONG result = RegQueryValueExW(key_, RegistryText(valueName), nullptr, &type, data.data(), &size);
      if (result == ERROR_SUCCESS) {
        // On success the call writes the actual byte count back into size, and the vector is
        // trimmed to it.
        data.resize(size);
        return true;
      }
      // ERROR_MORE_DATA has set size to the new need, so the loop resizes and retries; any other
      // error gives up.
      if (result != ERROR_MORE_DATA) return false;
    }
  }

 private:
  HKEY key_ = nullptr;
};

bool SetValue(SettingsRoot root, StringView key, StringView name, DWORD type, const void* data, std::size_t size) {
  // Opens with KEY_SET_VALUE only and never creates the key, so writing under a missing key fails
  // until CreateKey makes it.
  OpenedKey opened(root, key, KEY_SET_VALUE);
  if (!opened) return false;
  const String valueName(name);
  return RegSetValueExW(opened.Handle(), RegistryText(valueName), 0, type, static_cast<const BYTE*>(data),
                        static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

}  // namespace

bool RegistrySettingsStore::KeyExists(SettingsRoot root, StringView key) const {
  return static_cast<bool>(OpenedKey(root, key, KEY_READ));
}

bool RegistrySettingsStore::CreateKey(SettingsRoot root, StringView key) {
  String path;
  if (!NormaliseSettingsKey(key, path)) return false;
  HKEY created = nullptr;
  // If the key already exists it is opened and the call still succeeds; the handle is only needed
  // for the call and is closed at once.
  if (RegCreateKeyExW(RootKey(root), RegistryText(path), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                      &created, nullptr) != ERROR_SUCCESS)
    return false;
  RegCloseKey(created);
  return true;
}

bool RegistrySettingsStore::DeleteKey(SettingsRoot root, StringView key) {
  String path;
  // An empty normalised path is refused, so the root itself is never deleted.
  if (!NormaliseSettingsKey(key, path) || path.empty()) return false;
  if (RegDeleteTreeW(RootKey(root), RegistryText(path)) != ERROR_SUCCESS) return false;
  // Some registries leave the emptied key itself behind.
  RegDeleteKeyW(RootKey(root), RegistryText(path));
  return true;
}

bool RegistrySettingsStore::ValueExists(SettingsRoot root, StringView key, StringView name) const {
  OpenedKey opened(root, key, KEY_READ);
  if (!opened) return false;
  const String valueName(name);
  // With no buffers the query only tests whether the value exists.
  return RegQueryValueExW(opened.Handle(), RegistryText(valueName), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::optional<std::int32_t> RegistrySettingsStore::ReadInteger(SettingsRoot root, StringView key,
                                                               StringView name) const {
  OpenedKey opened(root, key, KEY_READ);
  DWORD type = 0;
  std::vector<BYTE> data;
  // Only a REG_DWORD of exactly four bytes is accepted; a REG_QWORD or a value of another size
  // yields nullopt.
  if (!opened || !opened.Query(name, type, data) || type != REG_DWORD || data.size() != sizeof(DWORD))
    return std::nullopt;
  DWORD value = 0;
  std::memcpy(&value, data.data(), sizeof(value));
  // The stored bits are read as signed: 0xFFFFFFFF becomes -1, matching WriteInteger's cast.
  return static_cast<std::int32_t>(value);
}

std::optional<String> RegistrySettingsStore::ReadString(SettingsRoot root, StringView key, StringView name) const {
  OpenedKey opened(root, key, KEY_READ);
  DWORD type = 0;
  std::vector<BYTE> data;
  // REG_EXPAND_SZ is returned unexpanded.
  if (!opened || !opened.Query(name, type, data) || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
  // Integer division drops an odd trailing byte: 7 bytes give 3 characters.
  String text(data.size() / sizeof(Char), u'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(Char));
  // Stored texts usually end with their terminator, but need not.
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

bool RegistrySettingsStore::WriteInteger(SettingsRoot root, StringView key, StringView name, std::int32_t value) {
  const auto word = static_cast<DWORD>(value);
  return SetValue(root, key, name, REG_DWORD, &word, sizeof(word));
}

bool RegistrySettingsStore::WriteString(SettingsRoot root, StringView key, StringView name, StringView value) {
  const String text(value);
  // The size includes the terminator: "ab" is written as 6 bytes.
  return SetValue(root, key, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(Char));
}

}  // namespace toolkit::win32

namespace toolkit {

SettingsStore& SystemSettingsStore() {
  // One store for the whole program, built on first use; C++ makes the initialisation of a
  // function-static object thread-safe.
  static win32::RegistrySettingsStore store;
  return store;
}

}  // namespace toolkit
