// The resources a Windows program of the toolset carries, read from the
// built file: its icon, its manifest (common controls 6, DPI aware, run as
// the invoker) and its version (the product "Qel" 8.0.0.0). Windows only.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

// Loads a built program as a data file and image resource only, so its resources can be read
// without running its code. If the load fails, module_ stays null and Loaded returns false.
class ResourceFile {
public:
  explicit ResourceFile(const std::wstring& path)
      : module_(::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ResourceFile() {
    if (module_) ::FreeLibrary(module_);
  }
  ResourceFile(const ResourceFile&) = delete;
  ResourceFile& operator=(const ResourceFile&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  bool Has(const wchar_t* name, const wchar_t* type) const { return ::FindResourceW(module_, name, type) != nullptr; }
  // Each step gives null when the one before it failed, so a missing resource gives an empty
  // string. The bytes are copied using SizeofResource because resource data has no terminator.
  std::string Bytes(const wchar_t* name, const wchar_t* type) const {
    HRSRC found = ::FindResourceW(module_, name, type);
    HGLOBAL loaded = found ? ::LoadResource(module_, found) : nullptr;
    const char* data = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
    return data ? std::string(data, ::SizeofResource(module_, found)) : std::string();
  }

private:
  HMODULE module_;
};

// Reads a string from the 040904B0 string table of a version block. A missing or zero-length entry
// gives an empty string.
inline std::wstring VersionText(const std::vector<char>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!::VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0) return L"";
  return std::wstring(static_cast<const wchar_t*>(value));
}

// The icon group MAINICON, the manifest of the named assembly, and the
// version with the original file name.
inline void ExpectProgramResources(const std::wstring& path, const std::wstring& originalName,
                                   const std::string& assemblyName) {
  SCOPED_TRACE(std::string(path.begin(), path.end()));
  ResourceFile file(path);
  ASSERT_TRUE(file.Loaded());
  // Resource type 14 is RT_GROUP_ICON.
  EXPECT_TRUE(file.Has(L"MAINICON", MAKEINTRESOURCEW(14))) << "icon group MAINICON";

  // Manifest resource 1 of type 24 (RT_MANIFEST) is the one Windows applies to a program when it
  // starts.
  const std::string manifest = file.Bytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  // Each fragment only has to appear somewhere in the manifest text. On failure, the whole
  // manifest is printed.
  for (const std::string& part : {std::string("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
                                 std::string("<requestedExecutionLevel level=\"asInvoker\""),
                                 std::string(">true</dpiAware>"), "name=\"" + assemblyName + "\""})
    EXPECT_NE(manifest.find(part), std::string::npos) << part << " in\n" << manifest;

  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // Querying the root "\\" returns the fixed VS_FIXEDFILEINFO part of the version block.
  ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // dwFileVersionMS holds the major version in its high word and the minor version in its low
  // word, so MAKELONG(0, 8) means version 8.0.
  EXPECT_EQ(fixed->dwFileVersionMS, DWORD(MAKELONG(0, 8)));
  EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
  EXPECT_EQ(VersionText(block, L"ProductName"), L"Qel");
  EXPECT_EQ(VersionText(block, L"ProductVersion"), L"8.0.0.0");
  EXPECT_EQ(VersionText(block, L"OriginalFilename"), originalName);
}

}  // namespace test_support
