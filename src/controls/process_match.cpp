#include "controls/process_match.h"

#include <cctype>

namespace orbalune {
namespace {

constexpr std::size_t SHORT_NAME_LENGTH = 15;

bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool process_list_contains(const std::vector<platform::RunningProcess>& processes,
                           std::string_view image_name) {
    if (image_name.empty()) return false;
    const std::string_view short_form = image_name.substr(0, SHORT_NAME_LENGTH);
    for (const auto& p : processes) {
        if (same_text(p.image_name, image_name)) return true;
        // A short name of 15 characters stands for every longer name that
        // begins with it; a shorter one is the whole name.
        if (!p.short_name.empty() && same_text(p.short_name, short_form)) return true;
    }
    return false;
}

bool is_process_running(std::string_view image_name) {
    const auto processes = platform::running_processes(std::chrono::milliseconds(3000));
    return processes && process_list_contains(*processes, image_name);
}

}  // namespace orbalune
