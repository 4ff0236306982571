// A small drawn check box with its label (the weekday boxes).
#pragma once

#include <QAbstractButton>
#include <QColor>

#include "ui/theme/palette.h"

namespace orbalune::ui {

class CheckBox : public QAbstractButton {
    Q_OBJECT

public:
    CheckBox(const QString& text, bool checked, const Palette& palette, const QColor& accent,
             int width = 50, int height = 24, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    Palette palette_;
    QColor accent_;
};

}  // namespace orbalune::ui
