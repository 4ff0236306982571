#include "ui/settings_bridge.h"

namespace orbalune::ui {

SettingsBridge::SettingsBridge(Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings), seen_(settings.fields()) {}

void SettingsBridge::set(std::string_view key, Json value) {
    // One key changed: announce it without comparing the whole record (a
    // slider calls this on every step); other changes wait for sync().
    const std::string name(key);
    settings_.set(key, value);
    const auto before = seen_.find(name);
    const bool changed_now = before == seen_.end() || *before != value;
    seen_[name] = std::move(value);
    if (changed_now) emit changed(QString::fromStdString(name));
}

void SettingsBridge::sync() {
    Json now = settings_.fields();
    std::vector<QString> keys;
    for (const auto& [key, value] : now.items()) {
        const auto before = seen_.find(key);
        if (before == seen_.end() || *before != value) keys.push_back(QString::fromStdString(key));
    }
    seen_ = std::move(now);
    for (const auto& key : keys) emit changed(key);
}

}  // namespace orbalune::ui
