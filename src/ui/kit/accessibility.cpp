#include "ui/kit/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/kit/glossy_slider.h"

namespace orbalune::ui {
namespace {

constexpr const char* RADIO_PROPERTY = "orbalune_radio";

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

// The number in a value as the page shows it: 59 in "59%", -0.25 in "-0.25".
std::optional<double> shown_number(const QString& text) {
    static const QRegularExpression number(QStringLiteral("[-+\\x{2212}]?\\d+(?:\\.\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    QString digits = match.captured();
    digits.replace(QChar(0x2212), QChar('-'));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A slider speaks in the units the page shows beside it: its value text is
// that text ("59%"), its numeric value the number in it (59), and setting a
// number moves the slider to the value shown as that number. The stock
// description would give the raw keyboard position (0..1000).
class ShownSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ShownSlider(GlossySlider* slider) : QAccessibleWidget(slider, QAccessible::Slider), slider_(slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return slider_->value_text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return shown(slider_->get()); }
    QVariant minimumValue() const override { return std::min(shown(slider_->from()), shown(slider_->to())); }
    QVariant maximumValue() const override { return std::max(shown(slider_->from()), shown(slider_->to())); }
    QVariant minimumStepSize() const override {
        return std::abs(shown(slider_->to()) - shown(slider_->from())) / 100.0;
    }
    void setCurrentValue(const QVariant& value) override {
        if (!slider_->isEnabled()) return;
        const double low = shown(slider_->from()), high = shown(slider_->to());
        if (low == high) return;
        // The shown number follows the value in a straight line; the slider
        // moves there as a drag would, emitting the new value.
        const double fraction = std::clamp((value.toDouble() - low) / (high - low), 0.0, 1.0);
        slider_->set(slider_->from() + fraction * (slider_->to() - slider_->from()));
        emit slider_->moved(slider_->get());
    }

private:
    double shown(double value) const { return shown_number(slider_->value_text(value)).value_or(value); }

    GlossySlider* slider_;
};

QAccessibleInterface* kit_factory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("orbalune::ui::GlossySlider"))
        return new ShownSlider(static_cast<GlossySlider*>(object));
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button == nullptr) return nullptr;
    if (button->property(RADIO_PROPERTY).toBool()) return new ClickedToggle(button, QAccessible::RadioButton);
    if (class_name == QLatin1String("orbalune::ui::GlossySwitch"))
        return new ClickedToggle(button, QAccessible::CheckBox);
    if (class_name == QLatin1String("orbalune::ui::NavItem"))
        return new ClickedToggle(button, QAccessible::PageTab);
    return nullptr;
}

}  // namespace

void mark_as_radio_button(QAbstractButton* button) {
    install_kit_accessibility();
    button->setProperty(RADIO_PROPERTY, true);
    // While an assistive tool listens, setting the name in the button's
    // constructor already made its stock description: drop it, so the
    // next query makes the radio button's.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(button);
        made != nullptr && made->role() != QAccessible::RadioButton)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void install_kit_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(kit_factory);
        return true;
    }();
    (void)installed;
}

}  // namespace orbalune::ui
