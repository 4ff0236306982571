// A small pill with text; no interaction.
#pragma once

#include <QColor>
#include <QWidget>

namespace orbalune::ui {

class GlossyBadge : public QWidget {
    Q_OBJECT

public:
    GlossyBadge(const QString& text, const QColor& glow, int width = 64, int height = 22,
                int font_px = 9, QWidget* parent = nullptr);
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor glow_;
    int font_px_;
};

}  // namespace orbalune::ui
