// A plain-mode button of the Effects page: a rounded frame with the mode's
// name, accent-filled while it is the current mode; the single-colour one
// carries a round swatch of the stored colour. Reports the pointer entering
// and leaving so the page can offer the hover preview.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>
#include <string>

#include "ui/theme/palette.h"

namespace orbalune::ui {

class ModeButton : public QAbstractButton {
    Q_OBJECT

public:
    ModeButton(std::string mode_id, const QString& name, const Palette& palette,
               std::optional<QColor> swatch = std::nullopt, QWidget* parent = nullptr);

    const std::string& mode_id() const { return mode_id_; }
    bool selected() const { return selected_; }
    void set_selected(bool selected);
    std::optional<QColor> swatch() const { return swatch_; }
    void set_swatch(const QColor& color);
    QSize sizeHint() const override;

signals:
    void pointer_entered();
    void pointer_left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string mode_id_;
    Palette palette_;
    std::optional<QColor> swatch_;
    bool selected_ = false;
};

}  // namespace orbalune::ui
