#include "ui/pages/effects/effect_detail.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include "effects/catalogue.h"
#include "ui/kit/card.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/picture.h"
#include "ui/kit/scroll_style.h"
#include "ui/preview/preview_surface.h"
#include "ui/screens.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {
namespace {

const QColor GREY_GLOW(140, 142, 155);

}  // namespace

EffectDetail::EffectDetail(PageContext context, std::string mode_id, const QString& name,
                           QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      context_(context),
      mode_id_(std::move(mode_id)),
      name_(name) {
    const Palette& pal = context_.look.palette;
    setObjectName("effect_detail");
    setWindowTitle(name);
    setAccessibleName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(WIDTH, HEIGHT);
    // The window's own background is the 1 px outline around the inner frame.
    setAutoFillBackground(true);
    QPalette outline = palette();
    outline.setColor(QPalette::Window, pal[Role::border]);
    setPalette(outline);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* frame = new Card(pal[Role::content_bg], pal[Role::content_bg], 14, this);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);

    // Header: the name and the close button.
    auto* header = new QHBoxLayout();
    header->setContentsMargins(20, 0, 20, 8);
    header->addWidget(make_label(name, pal[Role::text], 16, true));
    header->addStretch(1);
    FlatStyle close_style{Qt::transparent, pal[Role::danger], pal[Role::text3], Qt::transparent, 0,
                          15, ui_font(13, true), Qt::AlignCenter, 0};
    close_button = new FlatButton("\u2715", close_style);
    close_button->set_hover_text(QColor("#ffffff"));
    close_button->setFixedSize(30, 30);
    close_button->setAccessibleName("Close");
    connect(close_button, &FlatButton::clicked, this, [this] { emit close_requested(); });
    header->addWidget(close_button);
    column->addLayout(header);

    // The scrolling area: preview, buttons, editors.
    scroll_ = new QScrollArea(frame);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(scroll_style_sheet(pal, pal[Role::content_bg]));
    auto* inner = new QWidget();
    inner->setAutoFillBackground(true);
    QPalette bg = inner->palette();
    bg.setColor(QPalette::Window, pal[Role::content_bg]);
    inner->setPalette(bg);
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(20, 4, 20, 14);
    body->setSpacing(0);

    placeholder_ = new Picture(QSize(PREVIEW_W, PREVIEW_H), [](QPainter& p, QSize s) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(0, 0, s.width(), s.height()), 12, 12);
    });
    placeholder_->setObjectName("detail_placeholder");
    preview_ = new PreviewSurface(QSize(PREVIEW_W, PREVIEW_H), placeholder_);
    preview_->setObjectName("detail_preview");
    preview_->setAccessibleName("Preview");
    body->addWidget(placeholder_, 0, Qt::AlignHCenter);
    body->addSpacing(16);

    auto button_row = [&](GlossyButton* left, GlossyButton* right) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addStretch(1);
        row->addWidget(left);
        row->addWidget(right);
        row->addStretch(1);
        body->addLayout(row);
        body->addSpacing(6);
    };
    use_button = new GlossyButton("Use This Effect", context_.look.accent_rgb, 245, 42);
    colors_button = new GlossyButton("Edit Colors", GREY_GLOW, 245, 42);
    audio_button = new GlossyButton("Audio Reactive", GREY_GLOW, 245, 42);
    speed_button = new GlossyButton("Effect Speed", GREY_GLOW, 245, 42);
    button_row(use_button, colors_button);
    button_row(audio_button, speed_button);
    connect(use_button, &GlossyButton::activated, this, [this] { emit use_requested(mode_id_); });
    connect(colors_button, &GlossyButton::activated, this, &EffectDetail::_toggle_palette_editor);
    connect(audio_button, &GlossyButton::activated, this, &EffectDetail::_toggle_audio_editor);
    connect(speed_button, &GlossyButton::activated, this, &EffectDetail::_toggle_speed_editor);

    // The three editor frames, empty until first opened.
    for (QWidget** editor : {&palette_editor, &audio_editor, &speed_editor}) {
        *editor = new QWidget(inner);
        auto* layout = new QVBoxLayout(*editor);
        layout->setContentsMargins(0, 12, 0, 4);
        layout->setSpacing(8);
        (*editor)->hide();
        body->addWidget(*editor);
    }
    palette_editor->setObjectName("palette_editor");
    audio_editor->setObjectName("audio_editor");
    speed_editor->setObjectName("speed_editor");
    body->addStretch(1);
    scroll_->setWidget(inner);
    column->addWidget(scroll_, 1);

    // The preview reads the effect's stored tuning when it starts.
    const Settings& settings = context_.bridge.settings();
    const EffectAudio audio = settings.get_effect_audio(mode_id_);
    tuning_.palette = settings.effect_palette(mode_id_);
    tuning_.audio_react_strength = audio.enabled ? audio.strength : 0.0;
    tuning_.speed = settings.get_effect_speed(mode_id_);

    // Centred over the settings window.
    if (QWidget* top = owner ? owner->window() : nullptr) {
        move(centred_in_work_area(top->frameGeometry(), QSize(WIDTH, HEIGHT)));
    }
    QTimer::singleShot(PREVIEW_DELAY_MS, this, &EffectDetail::_start_preview);
}

EffectDetail::~EffectDetail() = default;

void EffectDetail::_start_preview() {
    if (preview_ == nullptr) return;
    preview_started_ = true;
    std::optional<QColor> colour;
    if (mode_id_ == "static_color") colour = hex_to_color(context_.bridge.settings().static_color());
    PreviewManager& manager = preview_->manager();
    manager.set_audio_react_strength(tuning_.audio_react_strength);
    manager.show(mode_id_, colour, tuning_.palette, context_.app.preview_audio_block(), tuning_.speed);
}

void EffectDetail::push_tuning() {
    // The preview takes the values at its next frame.
    if (preview_ == nullptr || !preview_started_) return;
    PreviewManager& manager = preview_->manager();
    manager.set_palette(tuning_.palette);
    manager.set_audio_react_strength(tuning_.audio_react_strength);
    manager.set_speed(tuning_.speed);
}

void EffectDetail::stop_preview() {
    if (preview_ != nullptr) preview_->manager().stop();
}

std::string EffectDetail::name_for_messages() const { return mode_display_name(mode_id_); }

void EffectDetail::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit close_requested();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orbalune::ui
