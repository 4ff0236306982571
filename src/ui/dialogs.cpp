#include "ui/dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QApplication>

#include "ui/kit/kit_dialog.h"
#include "ui/settings_window.h"
#include "ui/theme/toolkit_palette.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {
namespace {

QString filter_text(const FileFilter& filter) {
    return QStringLiteral("%1 (%2)").arg(filter.name, filter.pattern);
}

// The look of the settings window that opens a dialog (also through one of
// its popups); without one, the look the toolkit's palette was given.
Look look_for(QWidget* parent) {
    for (QWidget* w = parent; w != nullptr; w = w->parentWidget())
        if (auto* window = qobject_cast<SettingsWindow*>(w->window())) return window->look();
    const bool light = QApplication::palette().color(QPalette::Window).lightness() > 128;
    return Look::from_settings(light ? "light" : "dark", "");
}

}  // namespace

std::optional<QString> QtDialogs::save_file(QWidget* parent, const QString& title,
                                            const QString& default_suffix, const FileFilter& filter,
                                            const QString& proposed_name) {
    QFileDialog dialog(parent, title, QDir::homePath(), filter_text(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(default_suffix.startsWith('.') ? default_suffix.mid(1) : default_suffix);
    dialog.selectFile(proposed_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::open_file(QWidget* parent, const QString& title,
                                            const FileFilter& filter) {
    const QString path =
        QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter_text(filter));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

QtDialogs::QtDialogs() : platform_palette_(fixed_palette(QApplication::palette())) {}

std::optional<QColor> QtDialogs::choose_color(QWidget* parent, const QString& title,
                                              const QColor& initial) {
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(title);
    dialog.setObjectName("color_dialog");
    dialog.setPalette(platform_palette_);
    // The toolkit's own dialog, in the window's family at its own size.
    QFont font = dialog.font();
    font.setFamily(ui_font_family());
    dialog.setFont(font);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QString> QtDialogs::ask_text(QWidget* parent, const QString& title,
                                           const QString& prompt, const QString& initial) {
    KitDialog dialog(look_for(parent), KitDialog::Kind::ask_text, title, prompt, "OK", initial, parent);
    if (!dialog.ask()) return std::nullopt;
    return dialog.entered_text();
}

void QtDialogs::message(QWidget* parent, const QString& title, const QString& text) {
    KitDialog dialog(look_for(parent), KitDialog::Kind::message, title, text, "OK", {}, parent);
    dialog.ask();
}

bool QtDialogs::confirm(QWidget* parent, const QString& title, const QString& text,
                        const QString& accept_label) {
    KitDialog dialog(look_for(parent), KitDialog::Kind::confirm, title, text, accept_label, {}, parent);
    return dialog.ask();
}

}  // namespace orbalune::ui
