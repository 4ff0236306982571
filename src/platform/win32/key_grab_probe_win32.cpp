// The test registration behind combination_taken_elsewhere on Windows.
#include <windows.h>

#include <array>
#include <string_view>
#include <utility>

#include "platform/global_keys.h"

namespace orbalune::platform {
namespace {

// The virtual key of a key name; 0 for a name without one here.
UINT virtual_key(const std::string& key) {
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return static_cast<UINT>('A' + (key[0] - 'a'));
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return static_cast<UINT>(key[0]);
    if (key.size() >= 2 && key[0] == 'f' && key.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::stoi(key.substr(1));
        if (n >= 1 && n <= 24) return static_cast<UINT>(VK_F1 + n - 1);
    }
    if (key.size() == 4 && key.rfind("num", 0) == 0 && key[3] >= '0' && key[3] <= '9')
        return static_cast<UINT>(VK_NUMPAD0 + (key[3] - '0'));
    static constexpr std::array<std::pair<std::string_view, UINT>, 27> NAMED = {{
        {"up", VK_UP}, {"down", VK_DOWN}, {"left", VK_LEFT}, {"right", VK_RIGHT},
        {"space", VK_SPACE}, {"enter", VK_RETURN}, {"tab", VK_TAB}, {"esc", VK_ESCAPE},
        {"backspace", VK_BACK}, {"insert", VK_INSERT}, {"delete", VK_DELETE}, {"home", VK_HOME},
        {"end", VK_END}, {"page_up", VK_PRIOR}, {"page_down", VK_NEXT}, {"caps_lock", VK_CAPITAL},
        {"num_lock", VK_NUMLOCK}, {"scroll_lock", VK_SCROLL}, {"print_screen", VK_SNAPSHOT},
        {"pause", VK_PAUSE}, {"menu", VK_APPS}, {"num_add", VK_ADD}, {"num_subtract", VK_SUBTRACT},
        {"num_multiply", VK_MULTIPLY}, {"num_divide", VK_DIVIDE}, {"num_decimal", VK_DECIMAL},
        {"-", VK_OEM_MINUS},
    }};
    for (const auto& [name, vk] : NAMED)
        if (key == name) return vk;
    if (key.size() == 1) {
        const SHORT scan = VkKeyScanW(static_cast<WCHAR>(key[0]));
        if (scan != -1) return static_cast<UINT>(scan & 0xff);
    }
    return 0;
}

}  // namespace

bool combination_taken_elsewhere(unsigned modifiers, const std::string& key) {
    const UINT vk = virtual_key(key);
    if (vk == 0) return false;
    UINT mods = MOD_NOREPEAT;
    if (modifiers & 1u) mods |= MOD_CONTROL;
    if (modifiers & 2u) mods |= MOD_SHIFT;
    if (modifiers & 4u) mods |= MOD_ALT;
    if (modifiers & 8u) mods |= MOD_WIN;
    // A thread hotkey (no window): registered and removed again at once.
    constexpr int PROBE_ID = 0xB0B0;
    if (RegisterHotKey(nullptr, PROBE_ID, mods, vk)) {
        UnregisterHotKey(nullptr, PROBE_ID);
        return false;
    }
    return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

// The defaults stay: a taken one is only warned about.
bool taken_default_hotkeys_give_way() { return false; }

}  // namespace orbalune::platform
