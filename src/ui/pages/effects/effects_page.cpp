#include "ui/pages/effects/effects_page.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>

#include <cstdlib>

#include "config/settings_constants.h"
#include "config/settings_keys.h"
#include "effects/catalogue.h"
#include "effects/user_effects.h"
#include "platform/utf8_path.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_badge.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/picture.h"
#include "ui/pages/effects/effect_card.h"
#include "ui/pages/effects/effect_detail.h"
#include "ui/pages/effects/mode_button.h"
#include "ui/pages/effects/static_color_picker.h"
#include "ui/preview/hover_preview.h"
#include "ui/preview/shader_check.h"
#include "ui/theme/fonts.h"
#include "ui/thumbnails.h"
#include "ui/qt_path.h"

namespace orbalune::ui {
namespace {

constexpr QSize IMAGE_PREVIEW{220, 120};

// The chip chosen last; "All" at every start of the application.
QString& chosen_category() {
    static QString category = "All";
    return category;
}

QHBoxLayout* bare_row(int spacing = 0) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

}  // namespace

std::vector<std::string> EffectsPage::gallery_ids(const QString& category) {
    std::vector<std::string> ids;
    const std::string wanted = category.toStdString();
    for (const auto& entry : EFFECT_CATEGORIES)
        if (wanted == "All" || entry.category == wanted) ids.emplace_back(entry.id);
    if (wanted == "All") ids.emplace_back("custom_image");
    return ids;
}

QString EffectsPage::fit_label(std::string_view value) {
    QString label = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    if (!label.isEmpty()) label[0] = label[0].toUpper();
    return label;
}

QString EffectsPage::current_category() { return chosen_category(); }

EffectDetail* EffectsPage::detail() const { return detail_.data(); }
StaticColorPicker* EffectsPage::picker() const { return picker_.data(); }

EffectsPage::EffectsPage(PageContext context, QWidget* parent)
    : Page(context, "effects", "Effects", "Choose your overlay visual effect", parent) {
    const Palette& pal = palette();
    const Settings& settings = context_.bridge.settings();
    shown_mode_ = settings.mode();

    // BASICS: the two plain modes side by side.
    body()->addWidget(make_heading(pal, "BASICS"));
    auto* basics = bare_row(10);
    for (const auto* id : {"solid_black", "static_color"}) {
        std::optional<QColor> swatch;
        if (std::string_view(id) == "static_color")
            swatch = hex_to_color(settings.static_color());
        auto* button = new ModeButton(id, QString::fromStdString(mode_display_name(id)), pal, swatch);
        mode_buttons[id] = button;
        connect(button, &ModeButton::pointer_entered, this, [this, button] { hover_enter(button); });
        connect(button, &ModeButton::pointer_left, this, &EffectsPage::hover_leave);
        connect(button, &ModeButton::clicked, this, [this, id = std::string(id)] {
            // The hover popup gives way to what the click opens or chooses.
            hover_leave();
            if (id == "static_color")
                _open_static_color_picker();
            else
                _select_mode(id);
        });
        basics->addWidget(button, 1);
    }
    body()->addLayout(basics);
    hover_timer_.setSingleShot(true);
    hover_timer_.setInterval(HOVER_DELAY_MS);
    connect(&hover_timer_, &QTimer::timeout, this, [this] {
        if (hovered_button_) show_hover_preview(hovered_button_);
    });

    // ALL EFFECTS: the chips and the grid.
    body()->addWidget(make_heading(pal, "ALL EFFECTS"));
    auto* chip_row = bare_row(8);
    for (const auto category : EFFECT_CATEGORY_ORDER) {
        const QString text = QString::fromUtf8(category.data(), static_cast<qsizetype>(category.size()));
        auto* chip = new FlatButton(text, FlatStyle{});
        mark_as_radio_button(chip);  // one category of the row is chosen
        chip->setFixedHeight(28);
        chip->setCheckable(true);  // the current chip reads as checked
        chip->setAccessibleName(text);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &FlatButton::clicked, this, [this, text] { _on_category_chip_click(text); });
        chips.push_back(chip);
        chip_row->addWidget(chip);
    }
    chip_row->addStretch(1);
    body()->addLayout(chip_row);
    restyle_chips();
    grid_holder_ = new QWidget();
    grid_ = new QGridLayout(grid_holder_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(12);
    for (int column = 0; column < 3; ++column) grid_->setColumnStretch(column, 1);
    body()->addWidget(grid_holder_);
    _rebuild_effects_grid();

    // CUSTOM SHADERS: the user's effects, import, and the way to compose one.
    body()->addWidget(make_heading(pal, "CUSTOM SHADERS"));
    custom_list = new QWidget();
    custom_rows_ = new QVBoxLayout(custom_list);
    custom_rows_->setContentsMargins(0, 0, 0, 0);
    custom_rows_->setSpacing(6);
    body()->addWidget(custom_list);
    _rebuild_custom_shaders();
    // An edit of a user effect's file (in place, or saved as a new file
    // over it) is checked once the burst of changes settles.
    recheck_timer_.setSingleShot(true);
    recheck_timer_.setInterval(250);
    connect(&recheck_timer_, &QTimer::timeout, this, &EffectsPage::recheck_custom_shaders);
    const QString shader_dir = qstring_from_path(context_.bridge.settings().custom_shader_dir());
    if (QFileInfo(shader_dir).isDir()) shader_watcher_.addPath(shader_dir);
    connect(&shader_watcher_, &QFileSystemWatcher::fileChanged, &recheck_timer_, qOverload<>(&QTimer::start));
    connect(&shader_watcher_, &QFileSystemWatcher::directoryChanged, &recheck_timer_,
            qOverload<>(&QTimer::start));
    auto wide_button = [&](const QString& text) {
        FlatStyle style{pal[Role::card], pal[Role::card_hover], pal[Role::text], pal[Role::border], 1,
                        21, ui_font(12, true), Qt::AlignCenter, 14};
        auto* button = new FlatButton(text, style);
        button->setFixedHeight(42);
        button->setAccessibleName(text.trimmed());
        button->setCursor(Qt::PointingHandCursor);
        body()->addWidget(button);
        return button;
    };
    import_button = wide_button("  Import Shader (.glsl / .frag)  ");
    connect(import_button, &FlatButton::clicked, this, &EffectsPage::_import_shader);
    create_shader_button = wide_button("  Create Own Shader  ");
    connect(create_shader_button, &FlatButton::clicked, this,
            [this] { emit page_requested("create_shader"); });

    // The picture card, shown while the picture mode is chosen.
    Card* card = make_card(pal, 20, 16);
    image_card = card;
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(10);
    column->addWidget(make_label("Background Image", pal[Role::text], 14, true));
    image_preview = new Picture(IMAGE_PREVIEW, [this](QPainter& p, QSize s) {
        const Palette& pal = palette();
        p.setRenderHint(QPainter::Antialiasing);
        if (!image_thumb_.isNull()) {
            p.drawImage(QRect(QPoint(0, 0), s), image_thumb_);
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(pal[Role::input]);
        p.drawRoundedRect(QRectF(0, 0, s.width(), s.height()), 12, 12);
        p.setPen(pal[Role::text3]);
        p.setFont(ui_font(11));
        p.drawText(QRect(QPoint(0, 0), s), Qt::AlignCenter, "No preview");
    });
    image_preview->setAccessibleName("Image preview");
    FlatStyle clear_style{QColor("#000000"), pal[Role::danger], QColor("#ffffff"), Qt::transparent,
                          0, 13, ui_font(11, true), Qt::AlignCenter, 0};
    image_clear_button = new FlatButton("\u2715", clear_style, image_preview);
    image_clear_button->setFixedSize(26, 26);
    image_clear_button->move(IMAGE_PREVIEW.width() - 8 - 26, 8);
    image_clear_button->setAccessibleName("Clear image");
    connect(image_clear_button, &FlatButton::clicked, this, &EffectsPage::_clear_image);
    column->addWidget(image_preview, 0, Qt::AlignLeft);
    image_path_label = make_text("", pal[Role::text2], 11, 350);
    image_path_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(image_path_label);
    image_problem_label = make_text("", pal[Role::danger], 11, 350);
    image_problem_label->hide();
    column->addWidget(image_problem_label);
    auto* image_row = bare_row(14);
    choose_image_button = new GlossyButton("Choose Image", look().accent_rgb, 150, 40);
    connect(choose_image_button, &GlossyButton::activated, this, &EffectsPage::_pick_image);
    image_row->addWidget(choose_image_button);
    image_row->addSpacing(10);
    image_row->addWidget(make_label("Fit", pal[Role::text2], 11));
    QStringList fit_labels;
    for (const auto fit : IMAGE_FITS) fit_labels << fit_label(fit);
    fit_dropdown = new GlossyDropdown(fit_labels, fit_label(settings.custom_image_fit()), pal,
                                      look().accent_rgb, 120, 30, 11);
    fit_dropdown->setAccessibleName("Fit");
    connect(fit_dropdown, &GlossyDropdown::picked, this, &EffectsPage::_on_image_fit_change);
    image_row->addWidget(fit_dropdown);
    image_row->addStretch(1);
    column->addLayout(image_row);
    body()->addWidget(card);
    _update_image_preview();
    image_card->setVisible(shown_mode_ == "custom_image");

    connect(&context_.bridge, &SettingsBridge::changed, this, &EffectsPage::follow);
}

EffectsPage::~EffectsPage() {
    // The floating windows go with the page, their previews first.
    _close_effect_detail();
    _close_static_color_picker();
}

void EffectsPage::restyle_chips() {
    const Palette& pal = palette();
    const QString current = chosen_category();
    for (FlatButton* chip : chips) {
        const bool on = chip->text() == current;
        FlatStyle style{on ? look().accent_rgb : pal[Role::card],
                        on ? look().accent_hover : pal[Role::card_hover],
                        on ? QColor("#ffffff") : pal[Role::text3],
                        on ? look().accent_rgb : pal[Role::card_border],
                        1,
                        14,
                        ui_font(11, true),
                        Qt::AlignCenter,
                        14};
        chip->set_style(style);
        chip->setFixedWidth(chip->sizeHint().width());
        chip->setChecked(on);
    }
}

void EffectsPage::restyle_mode_buttons() {
    for (auto& [id, button] : mode_buttons) button->set_selected(id == shown_mode_);
}

void EffectsPage::_on_category_chip_click(const QString& category) {
    chosen_category() = category;
    restyle_chips();
    _rebuild_effects_grid();
}

void EffectsPage::_rebuild_effects_grid() {
    for (EffectCard* card : cards) delete card;
    cards.clear();
    const auto ids = gallery_ids(chosen_category());
    const QSize size(EffectCard::THUMB_W, EffectCard::THUMB_H);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string& id = ids[i];
        const QString name = QString::fromStdString(mode_display_name(id));
        auto* card = new EffectCard(id, name, effect_thumbnail(id, size), id == shown_mode_, palette(),
                                    grid_holder_);
        connect(card, &EffectCard::clicked, this, [this, id, name] { _open_effect_detail(id, name); });
        grid_->addWidget(card, static_cast<int>(i / 3), static_cast<int>(i % 3));
        cards.push_back(card);
    }
}

void EffectsPage::_select_mode(const std::string& mode) {
    shown_mode_ = mode;
    context_.bridge.set("mode", mode);
    restyle_mode_buttons();
    _rebuild_effects_grid();
    restyle_custom_rows();
    show_image_card(mode == "custom_image");
}

void EffectsPage::show_image_card(bool shown) {
    // Hidden by a choice on the page, the card keeps its room until the page
    // is shown again: content above it would otherwise slide down under the
    // pointer when the page is scrolled to its end.
    QSizePolicy policy = image_card->sizePolicy();
    policy.setRetainSizeWhenHidden(!shown && image_card->isVisible());
    image_card->setSizePolicy(policy);
    image_card->setVisible(shown);
}

void EffectsPage::follow(const QString& key) {
    const Settings& settings = context_.bridge.settings();
    if (key == "mode" && settings.mode() != shown_mode_) {
        // Changed elsewhere (a profile, a hotkey, the tray).
        shown_mode_ = settings.mode();
        restyle_mode_buttons();
        _rebuild_effects_grid();
        restyle_custom_rows();
        show_image_card(shown_mode_ == "custom_image");
    } else if (key == "static_color") {
        _refresh_static_color_swatch();
    } else if (key == "custom_shaders") {
        _rebuild_custom_shaders();
    } else if (key == "custom_image_path") {
        _update_image_preview();
    } else if (key == "custom_image_fit") {
        fit_dropdown->set(fit_label(settings.custom_image_fit()));
    }
}

// ---- Detail window -------------------------------------------------------

void EffectsPage::_open_effect_detail(const std::string& mode_id, const QString& name) {
    _close_effect_detail();
    auto* detail = new EffectDetail(context_, mode_id, name, this);
    detail_ = detail;
    connect(detail, &EffectDetail::use_requested, this, &EffectsPage::_use_effect_from_detail);
    connect(detail, &EffectDetail::close_requested, this, &EffectsPage::_close_effect_detail);
    detail->show();
    detail->raise();
    detail->activateWindow();
}

void EffectsPage::_close_effect_detail() {
    if (detail_.isNull()) return;
    EffectDetail* detail = detail_;
    detail_.clear();
    detail->stop_preview();
    detail->hide();
    detail->deleteLater();
}

void EffectsPage::_use_effect_from_detail(const std::string& mode_id) {
    _select_mode(mode_id);
    _close_effect_detail();
}

// ---- Single colour -------------------------------------------------------

void EffectsPage::_open_static_color_picker() {
    _close_static_color_picker();
    auto* picker = new StaticColorPicker(context_, hex_to_color(context_.bridge.settings().static_color()),
                                         this);
    picker_ = picker;
    connect(picker, &StaticColorPicker::close_requested, this, &EffectsPage::_close_static_color_picker);
    connect(picker, &StaticColorPicker::use_requested, this, [this](const QColor& color) {
        context_.bridge.set("static_color", color_to_hex(color));
        _refresh_static_color_swatch();
        _select_mode("static_color");
        _close_static_color_picker();
    });
    picker->show();
    picker->raise();
    picker->activateWindow();
}

void EffectsPage::_close_static_color_picker() {
    if (picker_.isNull()) return;
    StaticColorPicker* picker = picker_;
    picker_.clear();
    picker->hide();
    picker->deleteLater();
}

void EffectsPage::_refresh_static_color_swatch() {
    if (ModeButton* button = mode_buttons["static_color"])
        button->set_swatch(hex_to_color(context_.bridge.settings().static_color()));
}

// ---- Picture card --------------------------------------------------------

void EffectsPage::_pick_image() {
    const auto path = context_.dialogs.open_file(this, "Choose image",
                                                 FileFilter{"Images", "*.png *.jpg *.jpeg *.bmp *.gif"});
    if (!path || path->isEmpty()) return;
    // A file that is no picture that can be shown is refused at once, and
    // the stored choice is kept.
    if (!QFileInfo(*path).isFile() ||
        make_image_thumbnail(*path, IMAGE_PREVIEW.width(), IMAGE_PREVIEW.height(), 12, 1.0).isNull()) {
        _update_image_preview();
        image_problem_label->setText(QString("\u201c%1\u201d is not a picture that can be shown; the image was not changed.")
                                         .arg(QFileInfo(*path).fileName()));
        image_problem_label->show();
        return;
    }
    context_.bridge.set("custom_image_path", path->toStdString());
    _update_image_preview();
}

void EffectsPage::_clear_image() {
    context_.bridge.set("custom_image_path", "");
    _update_image_preview();
}

void EffectsPage::_update_image_preview() {
    const QString path = QString::fromStdString(context_.bridge.settings().custom_image_path());
    // A missing file, one that is no picture, or one far too large gives "No preview".
    image_thumb_ = QImage();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        image_thumb_ = make_image_thumbnail(path, IMAGE_PREVIEW.width(), IMAGE_PREVIEW.height(), 12,
                                            devicePixelRatioF());
    // A stored picture that cannot be shown can still be cleared.
    image_clear_button->setVisible(!path.isEmpty());
    image_path_label->setText(path.isEmpty() ? QString("No image selected") : path);
    const bool broken = !path.isEmpty() && image_thumb_.isNull();
    image_problem_label->setText(broken ? QString("This picture cannot be shown: clear it or choose another.")
                                        : QString());
    image_problem_label->setVisible(broken);
    image_preview->update();
}

void EffectsPage::_on_image_fit_change(const QString& label) {
    for (const auto fit : IMAGE_FITS)
        if (label == fit_label(fit)) context_.bridge.set("custom_image_fit", std::string(fit));
}

// ---- User effects --------------------------------------------------------

void EffectsPage::_import_shader() {
    const auto path =
        context_.dialogs.open_file(this, "Import Shader", FileFilter{"GLSL Shaders", "*.glsl *.frag"});
    if (!path || path->isEmpty()) return;
    const std::filesystem::path chosen = path_from_qstring(*path);
    std::string said;
    ImportResult result = ImportResult::copy_failed;
    context_.bridge.change([&](Settings& settings) {
        result = import_shader(settings, chosen, [&](const std::string& text) { said = text; });
    });
    _rebuild_custom_shaders();
    if (result != ImportResult::imported) {
        if (!said.empty()) context_.app.show_problem(said);
        return;
    }
    // Compiled at once, so that a file that cannot run says so now; it stays
    // imported so that it can be fixed in place.
    const auto copy = context_.bridge.settings().custom_shader_dir() / chosen.filename();
    if (const auto problem = shader_compile_problem(copy))
        context_.app.show_problem(said + ", but it does not compile: " + *problem);
    else
        context_.app.show_osd(said);
}

void EffectsPage::_delete_shader(const std::string& file_name) {
    const std::string id = custom_effect_id(file_name);
    QString name = QString::fromStdString(file_name);
    for (const auto& entry : context_.bridge.settings().custom_shaders())
        if (entry.is_object() && entry.value("filename", "") == file_name)
            name = QString::fromStdString(entry.value("name", file_name));
    if (!context_.dialogs.confirm(this, "Delete Effect",
                                  QString("Delete \u201c%1\u201d? Its shader file %2 is removed from "
                                          "your shader folder.")
                                      .arg(name, QString::fromStdString(file_name)),
                                  "Delete"))
        return;
    // Its place is kept (the list is rebuilt as the settings change).
    for (int slot = 0; slot < custom_rows_->count(); ++slot) {
        QWidget* line = custom_rows_->itemAt(slot)->widget();
        if (line != nullptr && line->property("shader_file").toString().toStdString() == file_name) {
            const auto later = std::find_if(deleted_rows_.begin(), deleted_rows_.end(),
                                            [slot](const DeletedRow& row) { return row.slot > slot; });
            deleted_rows_.insert(later, DeletedRow{slot, name, line->height()});
            break;
        }
    }
    // Whatever showed the effect shows plain black instead of an effect that
    // would fail at every start.
    bool was_used = false;
    context_.bridge.change([&](Settings& settings) {
        delete_shader(settings, file_name);
        if (id.empty()) return;
        if (settings.mode() == id) {
            settings.set("mode", std::string("solid_black"));
            was_used = true;
        }
        const Json records = settings.monitor_settings();
        for (auto it = records.begin(); it != records.end(); ++it) {
            if (!it->is_object() || it->value("mode", "") != id) continue;
            const std::string& key = it.key();
            constexpr std::string_view PREFIX = "monitor_";
            if (key.rfind(PREFIX, 0) != 0) continue;
            const int index = std::atoi(key.c_str() + PREFIX.size());
            if (monitor_key(index) != key) continue;  // not a record of this form
            settings.set_monitor_setting(index, "mode", std::string("solid_black"));
            was_used = true;
        }
    });
    // Still listed (the file could not be removed): no place is kept for it.
    for (const auto& entry : context_.bridge.settings().custom_shaders())
        if (entry.is_object() && entry.value("filename", "") == file_name)
            std::erase_if(deleted_rows_, [&](const DeletedRow& row) { return row.name == name; });
    const bool focus_in_rows = custom_list->isAncestorOf(QApplication::focusWidget());
    _rebuild_custom_shaders();
    // The row with the focus is gone: the focus goes to the section's button
    // rather than to nothing (or to the next row's delete button).
    if (focus_in_rows) import_button->setFocus(Qt::OtherFocusReason);
    if (was_used) {
        context_.app.show_osd("Deleted " + name.toStdString() + "; where it was in use, overlays now show Solid Black");
    } else {
        context_.app.show_osd("Deleted " + name.toStdString());
    }
}

std::optional<std::string> EffectsPage::compile_problem(const std::string& file_name) {
    // Only ever a file of the user shader folder, whatever the list says.
    const std::filesystem::path file =
        context_.bridge.settings().custom_shader_dir() / path_from_utf8(file_name).filename();
    const QString path = qstring_from_path(file);
    const QFileInfo info(path);
    struct Check {
        qint64 stamp = -1;
        qint64 size = -1;
        std::optional<std::string> problem;
    };
    static std::map<QString, Check> checks;
    const qint64 stamp = info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
    const qint64 size = info.exists() ? info.size() : -1;
    const auto known = checks.find(path);
    if (known == checks.end() || known->second.stamp != stamp || known->second.size != size) {
        std::optional<std::string> problem;
        if (!info.exists())
            problem = "its file is missing from the shader folder";
        else if (auto error = shader_compile_problem(file))
            problem = "does not compile: " + *error;
        checks[path] = Check{stamp, size, problem};
    }
    if (info.exists() && !shader_watcher_.files().contains(path)) shader_watcher_.addPath(path);
    return checks[path].problem;
}

void EffectsPage::recheck_custom_shaders() {
    bool changed = false;
    for (const auto& entry : context_.bridge.settings().custom_shaders()) {
        if (!entry.is_object() || !entry.contains("filename") || !entry["filename"].is_string()) continue;
        const std::string file_name = entry["filename"].get<std::string>();
        const auto shown = shown_problems_.find(file_name);
        if (shown == shown_problems_.end() || compile_problem(file_name) != shown->second) changed = true;
    }
    if (changed) _rebuild_custom_shaders();
}

void EffectsPage::page_shown() { recheck_custom_shaders(); }

void EffectsPage::page_hidden() {
    if (deleted_rows_.empty()) return;
    deleted_rows_.clear();
    _rebuild_custom_shaders();
}

void EffectsPage::restyle_custom_rows() {
    for (auto& [id, badge] : active_badges_) badge->setVisible(!id.empty() && id == shown_mode_);
}

void EffectsPage::_rebuild_custom_shaders() {
    const Palette& pal = palette();
    active_badges_.clear();
    while (QLayoutItem* item = custom_rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Json list = context_.bridge.settings().custom_shaders();
    shown_problems_.clear();
    int live = 0;
    for (const auto& entry : list) live += entry.is_object() ? 1 : 0;
    // A row added since (an import, the composer) ends the kept places.
    if (live > shown_rows_) deleted_rows_.clear();
    shown_rows_ = live;
    int rows = 0;
    // The kept places, in slot order, each where it was.
    auto place_deleted_lines = [&] {
        for (const auto& gone : deleted_rows_) {
            if (gone.slot != custom_rows_->count()) continue;
            auto* line = new QLabel(QString("Deleted \u201c%1\u201d").arg(gone.name));
            line->setFont(ui_font(11));
            QPalette colors = line->palette();
            colors.setColor(QPalette::WindowText, pal[Role::text3]);
            line->setPalette(colors);
            line->setContentsMargins(16, 0, 16, 0);
            line->setFixedHeight(gone.height);
            custom_rows_->addWidget(line);
        }
    };
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        place_deleted_lines();
        auto text = [&](const char* key, const char* fallback) {
            const auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
        };
        const QString name = QString::fromStdString(text("name", "Unknown"));
        const std::string file_name = text("filename", "");
        const std::optional<std::string> problem = compile_problem(file_name);
        shown_problems_[file_name] = problem;
        auto* row = new Card(pal[Role::card], pal[Role::card_border], 12);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 10, 16, 10);
        line->setSpacing(0);
        // The name and badges, and under them why a file does not compile:
        // such an effect cannot be chosen until it is fixed.
        auto* column = new QVBoxLayout();
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(3);
        auto* title = new QHBoxLayout();
        title->setContentsMargins(0, 0, 0, 0);
        title->setSpacing(0);
        title->addWidget(make_label(name, pal[Role::text], 13, true));
        title->addSpacing(8);
        title->addWidget(new GlossyBadge("CUSTOM", look().accent_rgb, 62, 20, 8));
        // Marked while in use, as the active built-in card is.
        auto* active = new GlossyBadge("\u2713 ACTIVE", pal[Role::success], 82, 22, 9);
        active->setAccessibleName("Active");
        title->addSpacing(8);
        title->addWidget(active);
        title->addStretch(1);
        active_badges_.emplace_back(custom_effect_id(file_name), active);
        column->addLayout(title);
        QString why;
        if (problem) {
            why = QString::fromStdString(*problem);
            QLabel* error = make_label(why, pal[Role::danger], 11);
            error->setWordWrap(true);
            error->setAccessibleName(why);
            error->setProperty("compile_problem", true);
            column->addWidget(error);
        }
        line->addLayout(column, 1);
        line->addSpacing(12);
        auto* use = new GlossyButton("Use", look().accent_rgb, 60, 30, 11);
        use->setAccessibleName("Use " + name);
        if (problem) {
            use->setEnabled(false);
            use->setToolTip(name + " " + why);
            use->setAccessibleDescription(name + " " + why);
        }
        connect(use, &GlossyButton::activated, this,
                [this, file_name] { _select_mode(custom_effect_id(file_name)); });
        line->addWidget(use);
        line->addSpacing(8);
        FlatStyle remove_style{Qt::transparent, pal[Role::danger], pal[Role::text3], Qt::transparent, 0,
                               15, ui_font(13, true), Qt::AlignCenter, 0};
        auto* remove = new FlatButton("\u2715", remove_style);
        remove->set_hover_text(QColor("#ffffff"));
        remove->setFixedSize(30, 30);
        remove->setAccessibleName("Delete " + name);
        connect(remove, &FlatButton::clicked, this, [this, file_name] {
            // Deferred: the row holding this button is rebuilt.
            QTimer::singleShot(0, this, [this, file_name] { _delete_shader(file_name); });
        });
        line->addWidget(remove);
        row->setProperty("shader_file", QString::fromStdString(file_name));
        custom_rows_->addWidget(row);
        ++rows;
    }
    place_deleted_lines();
    if (rows == 0)
        custom_rows_->addWidget(make_label("No custom shaders imported yet", pal[Role::text3], 11));
    restyle_custom_rows();
}

// ---- Hover preview -------------------------------------------------------

void EffectsPage::hover_enter(ModeButton* button) {
    hover_timer_.stop();
    if (hover_) hover_->hide_preview();
    hovered_id_ = button->mode_id();
    hovered_button_ = button;
    hover_timer_.start();
}

void EffectsPage::hover_leave() {
    hovered_id_.clear();
    hovered_button_.clear();
    hover_timer_.stop();
    if (hover_) hover_->hide_preview();
}

void EffectsPage::show_hover_preview(ModeButton* button) {
    if (button->mode_id() != hovered_id_) return;
    if (!hover_) hover_ = std::make_unique<HoverPreview>();
    std::optional<QColor> colour;
    if (hovered_id_ == "static_color") colour = hex_to_color(context_.bridge.settings().static_color());
    hover_->show_beside(button, hovered_id_, colour);
}

// ---- Window hide ---------------------------------------------------------

void EffectsPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // A card kept in place while hidden gives its room back.
    if (image_card != nullptr && image_card->isHidden()) {
        QSizePolicy policy = image_card->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        image_card->setSizePolicy(policy);
    }
    if (!watching_window_ && window() != this) {
        window()->installEventFilter(this);
        watching_window_ = true;
    }
}

bool EffectsPage::eventFilter(QObject* watched, QEvent* event) {
    // Hiding the settings window (to the tray) closes what floats over it.
    if (watched == window() && event->type() == QEvent::Hide) {
        hover_leave();
        hover_.reset();
        _close_effect_detail();
        _close_static_color_picker();
    }
    return Page::eventFilter(watched, event);
}

}  // namespace orbalune::ui
