// Commands of later launches (orbalune --on, --profile NAME, --status, ...):
// each changes the settings as its hotkey or the tray would and confirms it
// with the on-screen message.
#include <algorithm>
#include <cmath>

#include "app/orbalune_app.h"
#include "controls/hotkey_actions.h"
#include "effects/catalogue.h"
#include "effects/user_effects.h"

namespace orbalune {
namespace {

CommandReply bad_value(const std::string& why) {
    return {EXIT_BAD_USAGE, "", "orbalune: " + why + "\n" + std::string(COMMAND_LINE_USAGE) + "\n"};
}

// An effect id the overlays can show: built-in, plain, or one of the user's.
bool known_mode(const std::string& id, const Json& custom_shaders) {
    if (is_shader_mode(id) || is_legacy_mode(id)) return true;
    return std::any_of(custom_shaders.begin(), custom_shaders.end(), [&](const Json& record) {
        return record.is_object() && record.contains("filename") && record["filename"].is_string() &&
               custom_effect_id(record["filename"].get<std::string>()) == id;
    });
}

// One line of JSON in the spacing people write by hand: {"key": value, ...}.
std::string one_line(const Json& object) {
    std::string out = "{";
    for (const auto& [key, value] : object.items()) {
        if (out.size() > 1) out += ", ";
        out += Json(key).dump() + ": " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return out + "}";
}

}  // namespace

std::string OrbaluneApp::_status_json() {
    Json status = Json::object();
    {
        const auto lock = settings.lock();
        const std::string profile = settings.active_profile();
        status["running"] = true;
        status["enabled"] = settings.enabled();
        status["cover_rule"] = settings.cover_rule();
        status["mode"] = settings.mode();
        status["opacity"] = static_cast<int>(std::lround(settings.opacity() * 100.0));
        status["profile"] = profile.empty() ? Json(nullptr) : Json(profile);
    }
    status["covered_monitors"] = overlay_manager->covered_monitor_indices();
    return one_line(status) + "\n";
}

CommandReply OrbaluneApp::_run_command(const RemoteCommand& command) {
    const std::string& name = command.name;
    if (name == "status") return {0, _status_json(), ""};
    if (name == "quit") {
        post_to_ui([this] { _quit(); });
        return {};
    }
    std::string message;
    bool refresh_ui = false;
    {
        // One step against the watch thread's reload and the other threads.
        const auto lock = settings.lock();
        if (name == "on" || name == "off" || name == "toggle") {
            const bool wanted = name == "toggle" ? !settings.enabled() : name == "on";
            _try_set_enabled(wanted);
            message = wanted ? "Dimmer ON" : "Dimmer OFF";
            refresh_ui = true;
        } else if (name == "profile") {
            const auto names = settings.get_profile_names();
            if (std::find(names.begin(), names.end(), command.value) == names.end())
                return {EXIT_COMMAND_FAILED, "", "orbalune: no profile named \"" + command.value + "\"\n"};
            settings.load_profile(command.value);
            message = "Profile: " + command.value;
            refresh_ui = true;
        } else if (name == "opacity") {
            // The sender checked the range; a hand-made request is checked again.
            const int percent = std::atoi(command.value.c_str());
            if (percent < 10 || percent > 100) return bad_value("--opacity needs a whole percent from 10 to 100");
            settings.set("opacity", percent / 100.0);
            message = opacity_message(percent / 100.0);
            refresh_ui = true;
        } else if (name == "mode") {
            if (!known_mode(command.value, settings.custom_shaders()))
                return bad_value("no effect named \"" + command.value + "\"");
            settings.set("mode", command.value);
            message = "Effect: " + mode_display_name(command.value);
            refresh_ui = true;
        } else {
            return bad_value("unknown command \"" + name + "\"");
        }
    }
    // The watch loop applies the change at once, as after a hotkey.
    _wake_watch_thread();
    _show_osd(message);
    if (refresh_ui) post_to_ui([this] { _refresh_ui_state(); });
    return {};
}

}  // namespace orbalune
