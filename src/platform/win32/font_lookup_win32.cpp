#include <windows.h>
#include <shlobj.h>

#include <array>
#include <cwctype>
#include <string>
#include <system_error>

#include "platform/font_lookup.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {

constexpr const wchar_t* FONTS_KEY = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

std::filesystem::path fonts_folder() {
    std::filesystem::path folder;
    PWSTR raw = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &raw)) && raw != nullptr)
        folder = raw;
    CoTaskMemFree(raw);
    if (folder.empty()) {
        wchar_t windows[MAX_PATH];
        const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
        if (length > 0 && length < MAX_PATH) folder = std::filesystem::path(windows) / L"Fonts";
    }
    return folder;
}

bool same_text_ignoring_case(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

// The file listed under `root` for the regular face of `family`: the list's
// names read "Family (TrueType)" or "Family (OpenType)"; its data is a file
// name in the fonts folder or a full path (fonts installed for one user).
std::optional<std::filesystem::path> listed_file(HKEY root, const std::wstring& family) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, FONTS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    std::optional<std::filesystem::path> found;
    const std::array<std::wstring, 2> wanted = {family + L" (TrueType)", family + L" (OpenType)"};
    for (DWORD index = 0; !found; ++index) {
        wchar_t name[512];
        DWORD name_length = 512;
        wchar_t data[MAX_PATH * 2];
        DWORD data_size = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, name, &name_length, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &data_size);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
        data[data_size / sizeof(wchar_t)] = L'\0';
        const std::wstring entry(name, name_length);
        if (!same_text_ignoring_case(entry, wanted[0]) && !same_text_ignoring_case(entry, wanted[1]))
            continue;
        std::filesystem::path file(data);
        if (file.is_relative()) file = fonts_folder() / file;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) found = file;
    }
    RegCloseKey(key);
    return found;
}

}  // namespace

std::optional<std::filesystem::path> find_font_family(std::string_view family) {
    const std::wstring wide = widen(std::string(family));
    if (wide.empty()) return std::nullopt;
    if (auto file = listed_file(HKEY_LOCAL_MACHINE, wide)) return file;
    return listed_file(HKEY_CURRENT_USER, wide);
}

std::optional<std::filesystem::path> find_font_match(std::string_view pattern) {
    static constexpr std::array<std::string_view, 3> MONOSPACE = {"Consolas", "Courier New",
                                                                  "Lucida Console"};
    static constexpr std::array<std::string_view, 3> SANS = {"Segoe UI", "Arial", "Tahoma"};
    static constexpr std::array<std::string_view, 2> SERIF = {"Times New Roman", "Georgia"};
    const auto first_installed = [](const auto& families) -> std::optional<std::filesystem::path> {
        for (const std::string_view family : families)
            if (auto file = find_font_family(family)) return file;
        return std::nullopt;
    };
    if (pattern == "monospace") return first_installed(MONOSPACE);
    if (pattern == "sans-serif" || pattern == "sans") return first_installed(SANS);
    if (pattern == "serif") return first_installed(SERIF);
    return find_font_family(pattern);
}

}  // namespace orbalune::platform
