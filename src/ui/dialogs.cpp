#include "ui/dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orbalune::ui {
namespace {

QString filter_text(const FileFilter& filter) {
    return QStringLiteral("%1 (%2)").arg(filter.name, filter.pattern);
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

std::optional<QColor> QtDialogs::choose_color(QWidget* parent, const QString& title,
                                              const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, parent, title);
    if (!color.isValid()) return std::nullopt;
    return color;
}

std::optional<QString> QtDialogs::ask_text(QWidget* parent, const QString& title,
                                           const QString& prompt, const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

void QtDialogs::message(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

bool QtDialogs::confirm(QWidget* parent, const QString& title, const QString& text,
                        const QString& accept_label) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* accept = box.addButton(accept_label, QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.clickedButton() == accept;
}

}  // namespace orbalune::ui
