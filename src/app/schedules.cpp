// Time schedules and application triggers: the rule check of the watch
// thread.
#include "app/orbalune_app.h"
#include "controls/process_match.h"
#include "controls/rules.h"

namespace orbalune {

void OrbaluneApp::_check_schedules() {
    Json rules;
    std::string active;
    {
        const auto lock = settings.lock();
        rules = settings.schedules();
        active = settings.active_profile();
    }
    // The process list may take a moment: it is read without the lock.
    const auto profile = profile_to_load(rules, active, local_time_now(),
                                         [this](const std::string& exe) { return _is_app_running(exe); });
    if (profile) settings.load_profile(*profile);
}

bool OrbaluneApp::_time_in_range(const std::string& start, const std::string& end,
                                 const std::string& current) {
    return time_in_range(start, end, current);
}

bool OrbaluneApp::_is_app_running(const std::string& exe_name) {
    return is_process_running(exe_name);
}

}  // namespace orbalune
