// A gallery card of the Effects page: the effect's thumbnail over its name.
// The card of the current mode has the success border, the "✓ ACTIVE" badge
// and its name in the success colour. A click opens the effect's details.
#pragma once

#include <QAbstractButton>
#include <QImage>

#include <string>

#include "ui/theme/palette.h"

namespace orbalune::ui {

class GlossyBadge;

class EffectCard : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int THUMB_W = 196;
    static constexpr int THUMB_H = 110;

    EffectCard(std::string mode_id, const QString& name, const QImage& thumbnail, bool selected,
               const Palette& palette, QWidget* parent = nullptr);

    const std::string& mode_id() const { return mode_id_; }
    bool selected() const { return selected_; }
    GlossyBadge* badge() const { return badge_; }
    QSize sizeHint() const override;
    // Narrow windows shrink the card and its thumbnail rather than clip the grid.
    QSize minimumSizeHint() const override { return QSize(140, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect thumbnail_rect() const;

    std::string mode_id_;
    QImage thumbnail_;
    bool selected_;
    Palette palette_;
    GlossyBadge* badge_ = nullptr;
};

}  // namespace orbalune::ui
