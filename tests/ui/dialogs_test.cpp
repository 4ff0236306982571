// The window's own dialogs (text prompt, confirmation, message) as the
// application opens them: in the window's look, modal to it and centred on
// it, answered from the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include "support/ui/window_fixture.h"
#include "ui/dialogs.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/kit_dialog.h"
#include "ui/settings_window.h"

namespace orbalune::testing {
namespace {

using ui::KitDialog;

// Runs `answer` on the dialog once it is up (the opening call blocks until
// the dialog closes).
void when_shown(std::function<void(KitDialog*)> answer) {
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<KitDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        answer(dialog);
    });
    poll->start(10);
}

struct Seen {
    QString title;
    QString text;
    QColor background;
    QColor frame;
    bool frameless = false;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint centre;
    QString focus;
};

Seen look_at(KitDialog* dialog) {
    Seen seen;
    seen.title = dialog->title_label()->text();
    seen.text = dialog->text_label()->text();
    const QImage picture = dialog->grab().toImage();
    seen.background = picture.pixelColor(4, picture.height() / 2);
    seen.frame = picture.pixelColor(0, picture.height() / 2);
    seen.frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
    seen.modality = dialog->windowModality();
    seen.centre = dialog->frameGeometry().center();
    seen.focus = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
    return seen;
}

void press(KitDialog* dialog, const std::vector<Qt::Key>& keys) {
    for (Qt::Key key : keys) {
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, key);
    }
}

TEST(KitDialogs, AnsweredByEnterAndEscapeInTheWindowsLook) {
    for (const char* mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        SettingsFixture f(std::string(R"({"ui_mode": ")") + mode + "\"}");
        ui::SettingsWindow window(f.bridge(), f.dialogs, f.actions, 1, [] { return 1; });
        window.setGeometry(100, 80, 1180, 760);
        window.show();
        const ui::Look& look = window.look();
        ui::QtDialogs dialogs;

        struct Case {
            const char* name;
            KitDialog::Kind kind;
            std::vector<Qt::Key> keys;
            bool accepted;
        };
        const Case cases[] = {
            {"prompt, Enter in the entry", KitDialog::Kind::ask_text, {Qt::Key_Return}, true},
            {"prompt, Escape", KitDialog::Kind::ask_text, {Qt::Key_Escape}, false},
            {"confirm, Enter", KitDialog::Kind::confirm, {Qt::Key_Enter}, true},
            {"confirm, Escape", KitDialog::Kind::confirm, {Qt::Key_Escape}, false},
            // Tab goes to Cancel, which then takes the Enter itself.
            {"confirm, Tab to Cancel, Enter", KitDialog::Kind::confirm, {Qt::Key_Tab, Qt::Key_Return}, false},
            {"message, Enter", KitDialog::Kind::message, {Qt::Key_Return}, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Seen seen;
            when_shown([&](KitDialog* dialog) {
                seen = look_at(dialog);
                if (dialog->entry() != nullptr) QTest::keyClicks(dialog->entry(), "Night Drift");
                press(dialog, c.keys);
            });
            bool accepted = false;
            std::optional<QString> text;
            switch (c.kind) {
                case KitDialog::Kind::ask_text:
                    text = dialogs.ask_text(&window, "Save Effect", "Name your effect:", "old");
                    accepted = text.has_value();
                    break;
                case KitDialog::Kind::confirm:
                    accepted = dialogs.confirm(&window, "Delete effect", "Delete “Night Drift”?", "Delete");
                    break;
                case KitDialog::Kind::message:
                    dialogs.message(&window, "Import", "The file is not a shader.");
                    accepted = true;
                    break;
            }
            EXPECT_EQ(accepted, c.accepted);
            if (c.kind == KitDialog::Kind::ask_text && c.accepted) {
                EXPECT_EQ(text, "Night Drift");
            }
            // What it showed, and where.
            const QString expected_text = c.kind == KitDialog::Kind::ask_text ? "Name your effect:"
                                          : c.kind == KitDialog::Kind::confirm ? "Delete “Night Drift”?"
                                                                               : "The file is not a shader.";
            EXPECT_EQ(seen.text, expected_text);
            EXPECT_FALSE(seen.title.isEmpty());
            EXPECT_EQ(seen.background, look[ui::Role::content_bg]);
            EXPECT_EQ(seen.frame, look[ui::Role::border]);
            EXPECT_TRUE(seen.frameless);
            EXPECT_EQ(seen.modality, Qt::WindowModal);
            EXPECT_LE((seen.centre - window.frameGeometry().center()).manhattanLength(), 4);
            EXPECT_EQ(seen.focus, c.kind == KitDialog::Kind::ask_text ? "dialog_entry" : "dialog_accept");
        }
    }
}

TEST(KitDialogs, ControlsCarryTheirNamesAndTabRunsLeftToRight) {
    const ui::Look look = ui::Look::from_settings("light", "ice");
    KitDialog prompt(look, KitDialog::Kind::ask_text, "Save Effect", "Name your effect:", "OK", "x");
    EXPECT_EQ(prompt.accessibleName(), "Save Effect");
    EXPECT_EQ(prompt.entry()->accessibleName(), "Name your effect:");
    EXPECT_EQ(prompt.entry()->text(), "x");
    EXPECT_EQ(prompt.cancel_button()->accessibleName(), "Cancel");
    EXPECT_EQ(prompt.accept_button()->accessibleName(), "OK");
    EXPECT_EQ(prompt.entry()->nextInFocusChain(), prompt.cancel_button());
    EXPECT_EQ(prompt.cancel_button()->nextInFocusChain(), prompt.accept_button());
    KitDialog message(look, KitDialog::Kind::message, "Import", "Done.", "OK");
    EXPECT_EQ(message.entry(), nullptr);
    EXPECT_EQ(message.cancel_button(), nullptr);
    EXPECT_EQ(message.accessibleDescription(), "Done.");
}

}  // namespace
}  // namespace orbalune::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
