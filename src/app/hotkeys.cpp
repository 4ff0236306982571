// Global hotkeys: registration, the five actions, and remapping.
#include "app/orbalune_app.h"
#include "controls/desktop_hotkeys.h"
#include "controls/hotkey_actions.h"
#include "controls/key_names.h"
#include "platform/global_keys.h"
#include "platform/log.h"

namespace orbalune {

std::string OrbaluneApp::_give_way_to_desktop_hotkeys() {
    // Only at a first start (the file held no hotkeys): a combination found
    // in the file is the user's, or was chosen here before, and stays.
    if (!settings.unset_at_start("hotkeys") || !platform::taken_default_hotkeys_give_way()) return {};
    std::vector<std::pair<std::string, std::string>> stored;
    const Json hotkeys = settings.hotkeys();
    for (const auto& [action, combination] : hotkeys.items())
        if (combination.is_string()) stored.emplace_back(action, combination.get<std::string>());
    const auto replacements = choose_hotkey_replacements(stored, [](const KeyCombination& c) {
        return platform::combination_taken_elsewhere(c.modifiers, c.key);
    });
    if (replacements.empty()) return {};
    // Stored as a remap is, so that the next start finds them and keeps them.
    settings.update([&](Json& fields) {
        if (!fields["hotkeys"].is_object()) fields["hotkeys"] = Json::object();
        for (const auto& r : replacements) fields["hotkeys"][r.action] = r.chosen;
    });
    return replacement_message(replacements);
}

void OrbaluneApp::_register_hotkeys() {
    if (_hotkeys_registered) return;
    try {
        if (!hotkey_facility)
            hotkey_facility = std::make_unique<GlobalHotkeys>(platform::make_key_observer());
        // What a failed registration left behind goes first, so that nothing
        // is registered twice.
        hotkey_facility->remove_all_hotkeys();
        const Json hotkeys = settings.hotkeys();
        for (const auto& [action, combination] : hotkeys.items()) {
            if (!combination.is_string() || combination.get<std::string>().empty()) continue;
            hotkey_facility->add_hotkey(combination.get<std::string>(),
                                        [this, action = action] { _on_hotkey(action); });
        }
        _hotkeys_registered = true;
        _check_hotkeys_taken(hotkeys);
    } catch (const HotkeyError&) {
        // Without the facility, or with a combination it cannot read, the
        // application goes on without (the rest of) its hotkeys.
    }
}

void OrbaluneApp::_check_hotkeys_taken(const Json& hotkeys) {
    std::vector<std::string> taken;
    std::map<std::string, std::string> taken_now;
    for (const auto& [action, combination] : hotkeys.items()) {
        if (!combination.is_string()) continue;
        const auto parsed = parse_combination(combination.get<std::string>());
        if (!parsed || !platform::combination_taken_elsewhere(parsed->modifiers, parsed->key)) continue;
        taken.push_back(action);
        taken_now[action] = combination_text(*parsed);
    }
    std::vector<std::string> news;
    {
        std::lock_guard<std::mutex> guard(_problems_mutex);
        // Only combinations not reported before: remapping one hotkey does
        // not repeat the others' notice.
        for (const auto& [action, text] : taken_now) {
            const auto it = _reported_taken_hotkeys.find(action);
            if (it == _reported_taken_hotkeys.end() || it->second != text) news.push_back(text);
        }
        _reported_taken_hotkeys = taken_now;
        _taken_hotkey_actions = std::move(taken);
    }
    std::string combinations;
    for (const auto& text : news) {
        if (!combinations.empty()) combinations += ", ";
        combinations += "\u201c" + text + "\u201d";
    }
    // The keys still work here, but the other program acts on them too:
    // one message for all of them.
    if (news.size() == 1) _report_problem("Hotkey " + combinations + " is also used by another program");
    if (news.size() > 1) _report_problem("Hotkeys " + combinations + " are also used by another program");
}

std::vector<std::string> OrbaluneApp::taken_hotkey_actions() {
    std::lock_guard<std::mutex> guard(_problems_mutex);
    return _taken_hotkey_actions;
}

void OrbaluneApp::_unregister_hotkeys() {
    // Also after a failed registration: what it registered is removed too.
    if (hotkey_facility) hotkey_facility->remove_all_hotkeys();
    _hotkeys_registered = false;
}

void OrbaluneApp::_stop_hotkey_facility() {
    if (hotkey_facility) hotkey_facility->stop();
}

void OrbaluneApp::_on_hotkey(const std::string& action) {
    HotkeyOutcome outcome;
    {
        // One step against the watch thread's reload and the other threads.
        const auto lock = settings.lock();
        const HotkeyInputs inputs{settings.enabled(), settings.opacity(),
                                  settings.get_profile_names(), settings.active_profile()};
        outcome = decide_hotkey_action(action, inputs);
        if (outcome.enabled) _try_set_enabled(*outcome.enabled);
        if (outcome.opacity) settings.set("opacity", *outcome.opacity);
        if (outcome.load_profile) settings.load_profile(*outcome.load_profile);
    }
    // The watch loop applies the change at once: a new opacity reaches the
    // running overlays, a profile restarts those whose picture changed.
    if (outcome.enabled || outcome.opacity || outcome.load_profile) _wake_watch_thread();
    if (!outcome.message.empty()) _show_osd(outcome.message);
    if (outcome.refresh_ui) post_to_ui([this] { _refresh_ui_state(); });
}

void OrbaluneApp::_start_remap(const std::string& action) {
    _remapping_action = action;
    if (hotkey_label_setter) hotkey_label_setter(action, "Press keys...", ui::Role::warning);
    if (!hotkey_facility)
        hotkey_facility = std::make_unique<GlobalHotkeys>(platform::make_key_observer());
    hotkey_facility->read_combination_async([this, action](const std::string& combo) {
        post_to_ui([this, action, combo] { _finish_remap(action, combo); });
    });
}

void OrbaluneApp::_finish_remap(const std::string& action, const std::string& combo) {
    _unregister_hotkeys();
    settings.update([&](Json& fields) {
        if (!fields["hotkeys"].is_object()) fields["hotkeys"] = Json::object();
        fields["hotkeys"][action] = combo;
    });
    _register_hotkeys();
    if (_remapping_action == action) _remapping_action.clear();
    if (hotkey_label_setter) {
        if (combo.empty())
            hotkey_label_setter(action, "Not set", ui::Role::text3);
        else
            hotkey_label_setter(action, combo, ui::Role::accent);
    }
    _refresh_ui_state();
}

void OrbaluneApp::_reset_hotkeys() {
    _unregister_hotkeys();
    Json defaults = Json::object();
    for (const auto& binding : DEFAULT_HOTKEYS)
        defaults[std::string(binding.action)] = std::string(binding.combination);
    settings.set("hotkeys", defaults);
    _register_hotkeys();
    if (hotkey_label_setter) {
        for (const auto& binding : DEFAULT_HOTKEYS)
            hotkey_label_setter(std::string(binding.action), std::string(binding.combination),
                                ui::Role::accent);
    }
    _refresh_ui_state();
    _show_osd("Hotkeys reset");
}

}  // namespace orbalune
