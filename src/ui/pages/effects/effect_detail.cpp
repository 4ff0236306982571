#include "ui/pages/effects/effect_detail.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

#include "config/settings_constants.h"
#include "effects/catalogue.h"
#include "overlay/image_fit.h"
#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/pages/effects/effects_page.h"
#include "ui/settings_bridge.h"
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
    setFixedSize(WIDTH, HEIGHT);  // until the content is built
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

    // The head, always in view: the name with the close button, then the
    // preview.
    auto* head = new QWidget(frame);
    head_ = head;
    auto* head_column = new QVBoxLayout(head);
    head_column->setContentsMargins(0, 0, 0, 0);
    head_column->setSpacing(0);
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
    head_column->addLayout(header);
    head_column->addSpacing(4);

    const bool picture_mode = mode_id_ == "custom_image";
    placeholder_ = new Picture(QSize(PREVIEW_W, PREVIEW_H), [this](QPainter& p, QSize s) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(0, 0, s.width(), s.height()), 12, 12);
        if (!picture_.isNull()) p.drawImage(QRect(QPoint(0, 0), s), picture_);
    });
    placeholder_->setObjectName("detail_placeholder");
    if (!picture_mode) {
        preview_ = new PreviewSurface(QSize(PREVIEW_W, PREVIEW_H), placeholder_);
        preview_->setObjectName("detail_preview");
        preview_->setAccessibleName("Preview");
    } else {
        placeholder_->setAccessibleName("Picture as the overlay shows it");
    }
    head_column->addWidget(placeholder_, 0, Qt::AlignHCenter);
    head_column->addSpacing(16);
    column->addWidget(head);

    // The scrolling area under it: the buttons and the editors.
    scroll_ = new QScrollArea(frame);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(scroll_style_sheet(pal, pal[Role::content_bg]));
    auto* inner = new QWidget();
    inner_ = inner;
    inner->setAutoFillBackground(true);
    QPalette bg = inner->palette();
    bg.setColor(QPalette::Window, pal[Role::content_bg]);
    inner->setPalette(bg);
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(20, 0, 20, 14);
    body->setSpacing(0);

    auto button_row = [&](QWidget* left, QWidget* right) {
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
    connect(use_button, &GlossyButton::activated, this, [this] { emit use_requested(mode_id_); });
    if (picture_mode) {
        // The picture's own choices: which picture, and how it fits.
        choose_image_button = new GlossyButton("Choose Image", GREY_GLOW, 245, 42);
        connect(choose_image_button, &GlossyButton::activated, this,
                [this] { emit image_choose_requested(); });
        button_row(use_button, choose_image_button);
        image_path_label = make_text("", pal[Role::text2], 11, WIDTH - 80);
        image_path_label->setObjectName("detail_image_path");
        image_path_label->setAlignment(Qt::AlignHCenter);
        image_path_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        body->addSpacing(4);
        body->addWidget(image_path_label);
        image_problem_label = make_text("", pal[Role::danger], 11, WIDTH - 80);
        image_problem_label->setAlignment(Qt::AlignHCenter);
        image_problem_label->hide();
        body->addWidget(image_problem_label);
        body->addSpacing(8);
        auto* fit_row = new QHBoxLayout();
        fit_row->setContentsMargins(0, 0, 0, 0);
        fit_row->setSpacing(10);
        fit_row->addStretch(1);
        fit_row->addWidget(make_label("Fit", pal[Role::text2], 11));
        QStringList fit_labels;
        for (const auto fit : IMAGE_FITS) fit_labels << EffectsPage::fit_label(fit);
        fit_dropdown = new GlossyDropdown(
            fit_labels, EffectsPage::fit_label(context_.bridge.settings().custom_image_fit()), pal,
            context_.look.accent_rgb, 120, 30, 11);
        fit_dropdown->setAccessibleName("Fit");
        connect(fit_dropdown, &GlossyDropdown::picked, this, [this](const QString& label) {
            for (const auto fit : IMAGE_FITS)
                if (label == EffectsPage::fit_label(fit))
                    context_.bridge.set("custom_image_fit", std::string(fit));
        });
        fit_row->addWidget(fit_dropdown);
        fit_row->addStretch(1);
        body->addLayout(fit_row);
        connect(&context_.bridge, &SettingsBridge::changed, this, [this](const QString& key) {
            if (key == "custom_image_path" || key == "custom_image_fit") refresh_picture();
        });
        refresh_picture();
    } else {
        colors_button = new GlossyButton("Edit Colors", GREY_GLOW, 245, 42);
        audio_button = new GlossyButton("Audio Reactive", GREY_GLOW, 245, 42);
        speed_button = new GlossyButton("Effect Speed", GREY_GLOW, 245, 42);
        button_row(use_button, colors_button);
        button_row(audio_button, speed_button);
        connect(colors_button, &GlossyButton::activated, this, &EffectDetail::_toggle_palette_editor);
        connect(audio_button, &GlossyButton::activated, this, &EffectDetail::_toggle_audio_editor);
        connect(speed_button, &GlossyButton::activated, this, &EffectDetail::_toggle_speed_editor);
    }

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

    // As tall as its content, centred over the settings window.
    fit_to_content();
    if (QWidget* top = owner ? owner->window() : nullptr) {
        move(centred_in_work_area(top->frameGeometry(), size()));
    }
    QTimer::singleShot(PREVIEW_DELAY_MS, this, &EffectDetail::_start_preview);
}

EffectDetail::~EffectDetail() = default;

void EffectDetail::fit_to_content() {
    inner_->layout()->activate();
    head_->layout()->activate();
    // The outline, the frame's top margin, the head, and the buttons with
    // whichever editor is open; no taller than HEIGHT or the screen's work
    // area (the editors scroll under the preview then).
    const int wanted = 2 + 16 + head_->sizeHint().height() + inner_->sizeHint().height();
    QScreen* screen = this->screen();
    if (parentWidget() != nullptr && parentWidget()->window()->screen() != nullptr)
        screen = parentWidget()->window()->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    int height = std::min(wanted, HEIGHT);
    if (area.isValid()) height = std::min(height, area.height() - 40);
    if (height == this->height()) return;
    // Grows downwards from where it is, moving up only as far as the work
    // area's bottom requires.
    QPoint at = pos();
    if (isVisible() && area.isValid() && at.y() + height > area.bottom() - 20)
        at.setY(std::max(area.top() + 20, area.bottom() - 20 - height));
    setFixedSize(WIDTH, height);
    if (isVisible()) move(at);
}

void EffectDetail::refresh_picture() {
    const Settings& settings = context_.bridge.settings();
    const QString path = QString::fromStdString(settings.custom_image_path());
    image_path_label->setText(path.isEmpty() ? QString("No image selected") : QDir::toNativeSeparators(path));
    picture_ = QImage();
    const QImage source = path.isEmpty() ? QImage() : read_bounded_image(path);
    if (!source.isNull()) {
        // Placed as on a monitor of the settings window's screen, that monitor
        // scaled into the preview; black where the picture does not reach.
        QSize monitor(1920, 1080);
        if (QScreen* screen = this->screen())
            monitor = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
        const qreal dpr = devicePixelRatioF();
        const ImagePlacement placed =
            place_image(settings.custom_image_fit(), source.width(), source.height(), monitor.width(), monitor.height());
        const double scale = std::min(double(PREVIEW_W) / monitor.width(), double(PREVIEW_H) / monitor.height());
        const QPointF origin((PREVIEW_W - monitor.width() * scale) / 2, (PREVIEW_H - monitor.height() * scale) / 2);
        picture_ = render_image(QSizeF(PREVIEW_W, PREVIEW_H), dpr, [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(0, 0, PREVIEW_W, PREVIEW_H), 12, 12);
            p.setClipPath(rounded);
            const QRectF target(origin.x() + placed.target.x * scale, origin.y() + placed.target.y * scale,
                                placed.target.w * scale, placed.target.h * scale);
            p.drawImage(target, source, QRect(placed.source.x, placed.source.y, placed.source.w, placed.source.h));
        });
    }
    show_image_problem(!path.isEmpty() && source.isNull()
                           ? QString("This picture cannot be shown: choose another.")
                           : QString());
    if (fit_dropdown != nullptr) fit_dropdown->set(EffectsPage::fit_label(settings.custom_image_fit()));
    placeholder_->update();
}

void EffectDetail::show_image_problem(const QString& text) {
    if (image_problem_label == nullptr) return;
    image_problem_label->setText(text);
    image_problem_label->setVisible(!text.isEmpty());
    if (inner_ != nullptr && head_ != nullptr) fit_to_content();
}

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
