// The window's own dialog: a frameless card in the palette holding a title,
// a text, an optional one-line entry and the kit's buttons. Modal to the
// window that opens it and centred on it. Enter accepts (unless a button has
// the focus, which then acts itself), Escape cancels.
#pragma once

#include <QDialog>
#include <QString>

#include "ui/theme/palette.h"

class QLabel;
class QLineEdit;

namespace orbalune::ui {

class FlatButton;
class GlossyButton;

class KitDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { message, confirm, ask_text };

    static constexpr int WIDTH = 420;

    // `accept_label` names the accepting button ("OK" for a message);
    // `initial` is the entry's starting text (ask_text only).
    KitDialog(const Look& look, Kind kind, const QString& title, const QString& text,
              const QString& accept_label, const QString& initial = {}, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    // The entry's text (ask_text only).
    QString entered_text() const;
    QLineEdit* entry() const { return entry_; }
    GlossyButton* accept_button() const { return accept_; }
    FlatButton* cancel_button() const { return cancel_; }
    QLabel* title_label() const { return title_; }
    QLabel* text_label() const { return text_; }

    // Shows the dialog modal to its parent's window, centred on it, and
    // waits for the answer: true when accepted.
    bool ask();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centre_on_parent();

    Look look_;
    Kind kind_;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QLineEdit* entry_ = nullptr;
    GlossyButton* accept_ = nullptr;
    FlatButton* cancel_ = nullptr;
};

}  // namespace orbalune::ui
