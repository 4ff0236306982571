// The settings record as the user interface sees it: every page writes
// through it, and its `changed` signal keeps the window, the tray menu and the
// hotkey labels in step, whoever changed the record (a page, a hotkey, the
// tray, or a hand edit picked up by the watch loop).
#pragma once

#include <QObject>
#include <QString>

#include <string_view>

#include "config/settings.h"

namespace orbalune::ui {

class SettingsBridge : public QObject {
    Q_OBJECT

public:
    explicit SettingsBridge(Settings& settings, QObject* parent = nullptr);

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Stores one key, saves, and announces it when its value changed.
    void set(std::string_view key, Json value);
    // Runs a change of the record (any of its operations), then announces
    // what changed.
    template <class F>
    void change(F&& fn) {
        std::forward<F>(fn)(settings_);
        sync();
    }
    // Compares the record with what was last announced and emits `changed`
    // once for each key that differs. User-interface thread.
    void sync();

signals:
    void changed(const QString& key);

private:
    Settings& settings_;
    Json seen_;
};

}  // namespace orbalune::ui
