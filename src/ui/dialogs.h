// The dialogs the window opens, behind one interface so that tests can
// answer them. QtDialogs shows the platform's file and colour choosers (the
// colour chooser in the platform's own palette: a native style draws its
// fields in the system's colours, under which the window's dark look would
// put light text on white) and the window's own kit dialogs (KitDialog) for
// text prompts, confirmations and messages, in the look of the window that
// opens them.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

class QWidget;

namespace orbalune::ui {

struct FileFilter {
    QString name;     // "JSON files"
    QString pattern;  // "*.json"
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A path, or nothing when the user cancelled.
    virtual std::optional<QString> save_file(QWidget* parent, const QString& title,
                                             const QString& default_suffix, const FileFilter& filter,
                                             const QString& proposed_name) = 0;
    virtual std::optional<QString> open_file(QWidget* parent, const QString& title,
                                             const FileFilter& filter) = 0;
    virtual std::optional<QColor> choose_color(QWidget* parent, const QString& title,
                                               const QColor& initial) = 0;
    virtual std::optional<QString> ask_text(QWidget* parent, const QString& title,
                                            const QString& prompt, const QString& initial) = 0;
    virtual void message(QWidget* parent, const QString& title, const QString& text) = 0;
    // Asks before an action that cannot be undone: true when the user
    // accepts with `accept_label`, false on cancel.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text,
                         const QString& accept_label) = 0;
};

class QtDialogs : public Dialogs {
public:
    // Made before the window sets its look as the toolkit's palette: keeps
    // the platform's own palette for the platform's colour chooser.
    QtDialogs();

    std::optional<QString> save_file(QWidget* parent, const QString& title,
                                     const QString& default_suffix, const FileFilter& filter,
                                     const QString& proposed_name) override;
    std::optional<QString> open_file(QWidget* parent, const QString& title,
                                     const FileFilter& filter) override;
    std::optional<QColor> choose_color(QWidget* parent, const QString& title,
                                       const QColor& initial) override;
    std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& prompt,
                                    const QString& initial) override;
    void message(QWidget* parent, const QString& title, const QString& text) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text,
                 const QString& accept_label) override;

private:
    QPalette platform_palette_;
};

}  // namespace orbalune::ui
