// Settings window tests: a settings record over a scratch folder, the
// application's side recorded, and dialogs answered from a script.
#pragma once

#include <QColor>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "support/test_env.h"
#include "ui/app_actions.h"
#include "ui/dialogs.h"
#include "ui/pages/page.h"
#include "ui/settings_bridge.h"

namespace orbalune::testing {

// Records what the window asks of the application.
class RecordedActions : public ui::AppActions {
public:
    void show_osd(const std::string& text) override { messages.push_back(text); }
    void apply_settings() override { ++applied; }
    void refresh_live_overlays() override { ++overlay_refreshes; }
    void set_transition_duration(int ms) override { transitions.push_back(ms); }
    void start_remap(const std::string& action) override { remaps.push_back(action); }
    void reset_hotkeys() override { ++resets; }
    void set_hotkey_label_sink(ui::HotkeyLabelSink s) override { sink = std::move(s); }
    void minimize() override { ++minimized; }
    void toggle_ui_mode(const std::string& page) override { toggles.push_back(page); }
    SystemWidget* system_widget() override { return widget; }
    std::vector<std::string> taken_hotkeys() override { return taken; }
    bool audio_device_missing() override { return no_audio_device; }
    ui::graph_editor::ComposerSession* composer_session() override { return composer; }

    std::vector<std::string> messages;
    int applied = 0;
    int overlay_refreshes = 0;
    std::vector<int> transitions;
    std::vector<std::string> remaps;
    int resets = 0;
    ui::HotkeyLabelSink sink;
    int minimized = 0;
    std::vector<std::string> toggles;
    SystemWidget* widget = nullptr;
    std::vector<std::string> taken;
    bool no_audio_device = false;
    // The application's kept composer graph, when a test hands one in.
    ui::graph_editor::ComposerSession* composer = nullptr;
};

// Answers each dialog with the next scripted answer (nothing = cancel).
class ScriptedDialogs : public ui::Dialogs {
public:
    std::deque<std::optional<QString>> paths;
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QString>> texts;
    std::deque<bool> answers;       // confirmations; none left: accepted
    std::vector<QString> questions;  // every confirmation's text, in order
    std::vector<QString> titles;  // every dialog's title, in order

    std::optional<QString> save_file(QWidget*, const QString& title, const QString&,
                                     const ui::FileFilter&, const QString&) override;
    std::optional<QString> open_file(QWidget*, const QString& title,
                                     const ui::FileFilter&) override;
    std::optional<QColor> choose_color(QWidget*, const QString& title, const QColor&) override;
    std::optional<QString> ask_text(QWidget*, const QString& title, const QString&,
                                    const QString&) override;
    void message(QWidget*, const QString& title, const QString&) override;
    bool confirm(QWidget*, const QString& title, const QString& text, const QString&) override;
};

// A settings record over `text` in a scratch folder, with its bridge.
class SettingsFixture {
public:
    explicit SettingsFixture(const std::string& text = "{}");
    Settings& settings() { return *settings_; }
    ui::SettingsBridge& bridge() { return *bridge_; }
    std::string file_text() const;
    const std::filesystem::path& folder() const { return dir_.path(); }

    RecordedActions actions;
    ScriptedDialogs dialogs;

    // Builds a page of type P for the record's current look; `args` follow
    // the page's context.
    template <class P, class... Args>
    std::unique_ptr<P> page(Args&&... args) {
        look_ = ui::Look::from_settings(settings_->ui_mode(), settings_->theme());
        return std::make_unique<P>(ui::PageContext{look_, *bridge_, dialogs, actions},
                                   std::forward<Args>(args)...);
    }
    const ui::Look& look() const { return look_; }

private:
    TempDir dir_;
    std::unique_ptr<ScopedEnv> env_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ui::SettingsBridge> bridge_;
    ui::Look look_ = ui::Look::from_settings("dark", "ice");
};

}  // namespace orbalune::testing
