#include "ui/kit/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace orbalune::ui {
namespace {

// A checkable drawn button whose toggle and press actions click it, so
// that an assistive tool changes it exactly as a pointer would.
class ClickedToggle : public QAccessibleWidget {
public:
    ClickedToggle(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role), button_(button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return button_->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::PageTab) {
            s.selectable = true;
            s.selected = button_->isChecked();
        } else {
            s.checkable = true;
            s.checked = button_->isChecked();
        }
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = {pressAction()};
        if (role() != QAccessible::PageTab) names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (!button_->isEnabled()) return;
        if (name == pressAction() || name == toggleAction())
            button_->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button_;
};

QAccessibleInterface* kit_factory(const QString& class_name, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button == nullptr) return nullptr;
    if (class_name == QLatin1String("orbalune::ui::GlossySwitch"))
        return new ClickedToggle(button, QAccessible::CheckBox);
    if (class_name == QLatin1String("orbalune::ui::NavItem"))
        return new ClickedToggle(button, QAccessible::PageTab);
    return nullptr;
}

}  // namespace

void install_kit_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(kit_factory);
        return true;
    }();
    (void)installed;
}

}  // namespace orbalune::ui
