// The resources linked into this program are halvorn.exe's (resources/windows/halvorn.rc): read
// back from the module the way Windows and Explorer read them.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorn {
namespace {

std::string manifest_text() {
  HMODULE module = GetModuleHandleW(nullptr);
  // CREATEPROCESS_MANIFEST_RESOURCE_ID: the manifest the loader applies to the process.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  return std::string(static_cast<const char*>(bytes), SizeofResource(module, found));
}

TEST(WindowsResources, TheManifestAsksForPerMonitorDpiV2AndTheInvokersRights) {
  const std::string manifest = manifest_text();
  ASSERT_FALSE(manifest.empty()) << "no RT_MANIFEST resource 1";
  for (const char* part : {
           "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
           "PerMonitorV2</dpiAwareness>",
           "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm"
           "</dpiAware>",
           "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
           "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">"
           "UTF-8</activeCodePage>",
           // Windows 10 and 11
           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
       }) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(manifest.find("requireAdministrator"), std::string::npos);
}

BOOL CALLBACK count_icon_group(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST(WindowsResources, TheIconGroupHoldsTheWindowIconInEverySize) {
  HMODULE module = GetModuleHandleW(nullptr);
  int groups = 0;
  EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, count_icon_group,
                     reinterpret_cast<LONG_PTR>(&groups));
  EXPECT_EQ(groups, 1);

  // Found by the name Qt's window class loads.
  HICON icon =
      static_cast<HICON>(LoadImageW(module, L"IDI_ICON1", IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  ASSERT_NE(icon, nullptr);
  DestroyIcon(icon);

  // GRPICONDIR: reserved, type 1 (icon), the number of images.
  HRSRC found = FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14));
  ASSERT_NE(found, nullptr);
  const auto* header = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header[1], 1);
  EXPECT_EQ(header[2], 5);  // 16, 24, 32, 48 and 64 pixels, as in assets/icons
}

std::wstring version_value(const std::vector<char>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
  return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(WindowsResources, TheVersionResourceNamesHalvornAndItsVersion) {
  wchar_t path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  ASSERT_GT(size, 0u) << "no version resource";
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

  EXPECT_EQ(version_value(block, L"ProductName"), L"Halvorn");
  EXPECT_EQ(version_value(block, L"ProductVersion"), L"0.5.4");
  EXPECT_EQ(version_value(block, L"FileVersion"), L"0.5.4");
  EXPECT_EQ(version_value(block, L"OriginalFilename"), L"halvorn.exe");

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwProductVersionMS, (0u << 16) | 5u);
  EXPECT_EQ(fixed->dwProductVersionLS, 4u << 16);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
}  // namespace halvorn
