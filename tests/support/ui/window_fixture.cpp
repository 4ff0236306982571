#include "support/ui/window_fixture.h"

namespace orbalune::testing {
namespace {

template <class T>
std::optional<T> next(std::deque<std::optional<T>>& queue) {
    std::optional<T> answer;
    if (!queue.empty()) {
        answer.swap(queue.front());
        queue.pop_front();
    }
    return answer;
}

}  // namespace

std::optional<QString> ScriptedDialogs::save_file(QWidget*, const QString& title, const QString&,
                                                  const ui::FileFilter&, const QString&) {
    titles.push_back(title);
    return next(paths);
}

std::optional<QString> ScriptedDialogs::open_file(QWidget*, const QString& title,
                                                  const ui::FileFilter&) {
    titles.push_back(title);
    return next(paths);
}

std::optional<QColor> ScriptedDialogs::choose_color(QWidget*, const QString& title, const QColor&) {
    titles.push_back(title);
    return next(colors);
}

std::optional<QString> ScriptedDialogs::ask_text(QWidget*, const QString& title, const QString&,
                                                 const QString&) {
    titles.push_back(title);
    return next(texts);
}

void ScriptedDialogs::message(QWidget*, const QString& title, const QString&) {
    titles.push_back(title);
}

bool ScriptedDialogs::confirm(QWidget*, const QString& title, const QString& text, const QString&) {
    titles.push_back(title);
    questions.push_back(text);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

SettingsFixture::SettingsFixture(const std::string& text) {
    write_file(dir_.path() / "Orbalune" / "settings.json", text);
    env_ = std::make_unique<ScopedEnv>("APPDATA", dir_.path().string());
    settings_ = std::make_unique<Settings>();
    bridge_ = std::make_unique<ui::SettingsBridge>(*settings_);
}

std::string SettingsFixture::file_text() const {
    return read_file(dir_.path() / "Orbalune" / "settings.json");
}

}  // namespace orbalune::testing
