#include "ui/pages/about_page.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <span>

#include "config/settings_constants.h"
#include "effects/shader_lookup.h"
#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/glossy_badge.h"
#include "ui/kit/picture.h"
#include "ui/theme/fonts.h"
#include "ui/qt_path.h"

namespace orbalune::ui {
namespace {

// ---------------------------------------------------------------------------
// Fixed content. Non-ASCII characters are written as escapes:
// \u2715 is the "✕" button, \u2500 the "─" button, \u2192 an arrow and
// \u2013 an en dash.

const char* const HEADER_DESCRIPTION =
    "Orbalune puts dark overlays on your other monitors while a fullscreen application "
    "\u2013 a game, a movie or a presentation \u2013 runs on one of them. Its nine features "
    "give you full control over the dimming: what each screen shows, how dark it gets and "
    "when it turns on.";

// One numbered feature card.
struct Feature {
    const char* number;
    const char* title;
    const char* page;
    const char* description;
    const char* how_to;
};

const Feature FEATURES[] = {
    {"01", "Per-Monitor Individual Control", "Dashboard",
     "Give every monitor its own overlay mode and opacity instead of one setting for all "
     "screens.",
     "On the Dashboard, turn on the per-monitor switch; each monitor card then shows a mode "
     "drop-down and an opacity slider for that screen."},
    {"02", "Profile System", "Settings",
     "Save the current settings as named snapshots and load them again from the Settings page "
     "or the tray menu.",
     "Type a name and press \"Save Current\". Click a profile's name to load it and \"\u2715\" "
     "to delete it; the active profile is highlighted."},
    {"03", "Global Hotkeys", "Settings",
     "Control Orbalune without opening this window. By default Ctrl + Alt + D turns the "
     "overlays on and off, Ctrl + Alt + Up / Down change the opacity and Ctrl + Alt + Right / "
     "Left switch profiles.",
     "Press \"Remap\" next to an action, then press the new key combination. \"Reset to "
     "Default\" restores the default combinations."},
    {"04", "Export / Import Settings", "Settings",
     "Back up your settings, profiles, hotkeys and schedules to a JSON file and restore them "
     "on any PC.",
     "Use the Export Settings and Import Settings buttons under Backup & Restore."},
    {"05", "Transition Animations", "Settings",
     "Overlays fade in and out over 0 to 2000 ms; 0 makes them appear instantly.",
     "Drag the Transition Duration slider; the value in milliseconds is shown beside it."},
    {"06", "Scheduling & Auto-Activation", "Schedule",
     "Load profiles automatically by time of day and weekday, or while a chosen program is "
     "running.",
     "Press \"+ Add Time Rule\" or \"+ Add App Trigger\", fill in the rule and pick its "
     "profile; \"\u2715\" removes a rule."},
    {"07", "Custom Shader Import", "Effects",
     "Turn your own GLSL fragment shaders into extra overlay modes.",
     "Press \"Import .frag File\" and pick a file; it is copied into your shaders folder and "
     "appears as a new mode."},
    {"08", "Audio Reactive Mode", "Effects",
     "Let each effect react to your system audio (bass, mid and treble), captured through "
     "Windows Core Audio (WASAPI).",
     "Open the effect's detail window, switch on the Audio Reactive toggle, then set its "
     "Strength slider."},
    {"09", "System Stats Widget", "Settings",
     "Shows CPU load, RAM use and GPU temperature on the overlay in a corner of your choice; "
     "the temperature comes from nvidia-smi or WMI.",
     "Toggle \"Show System Stats on Overlay\" and pick the position (top_left, top_right, "
     "bottom_left, bottom_right)."},
};

// A named item with a one-line explanation, shown as a bullet row.
struct BulletItem {
    const char* name;
    const char* description;
};

// Stands for the application version inside a description.
constexpr const char* VERSION_MARK = "{version}";

const BulletItem TITLE_BAR_ITEMS[] = {
    {"Drag", "Drag the title bar to move the window; double-click it to maximize"},
    {"\u2500 (Minimize)", "Minimizes the window to the system tray"},
    {"\u2715 (Close)", "Closes the settings window (app continues in tray)"},
    {"Version Badge", "Shows the current app version (v{version})"},
};

const BulletItem SIDEBAR_ITEMS[] = {
    {"Dashboard", "Master switch, status and per-monitor controls"},
    {"Effects", "Pick, tune and import overlay effects"},
    {"Schedule", "Time rules and app triggers that load profiles automatically"},
    {"Settings", "Opacity, transitions, profiles, hotkeys, accent color and backups"},
    {"About", "This guide to everything Orbalune does"},
    {"Minimize to Tray", "Hides the window while Orbalune keeps running in the tray"},
};

const BulletItem DASHBOARD_ITEMS[] = {
    {"Status Card", "Shows whether the overlays are active, with a pulsing status dot"},
    {"Enabled Switch", "Master switch that turns the overlays on or off"},
    {"Per-Monitor Control Toggle", "Gives each monitor its own mode and opacity"},
    {"Monitor Cards", "One card per connected display, the primary one marked"},
    {"Mode Dropdown", "Picks the effect shown on that monitor"},
    {"Opacity Slider", "Sets how dark the overlay on that monitor is"},
};

const BulletItem EFFECTS_ITEMS[] = {
    {"Mode Buttons", "Select the overlay effect; rest the pointer on one for a live preview"},
    {"Custom Shaders Section", "Lists the shaders you imported or composed yourself"},
    {"Import .frag File Button", "Copies a GLSL fragment shader into your shaders folder"},
    {"Open Folder Button", "Opens the folder that holds your own shader files"},
    {"Audio Reactive Toggle", "Makes the selected effect pulse with your system audio"},
    {"Static Color Picker", "Chooses the color of the single-color mode"},
    {"Background Image", "Chooses the picture shown by the image mode"},
};

const BulletItem SCHEDULE_ITEMS[] = {
    {"Time Schedule Section", "Lists the rules that load a profile at set times"},
    {"+ Add Time Rule", "Adds a new time rule"},
    {"Start / End Time", "Text entries in HH:MM format for when the rule is active"},
    {"Day Checkboxes", "Select which days of the week the rule applies (Mon-Sun)"},
    {"Profile Dropdown", "Picks the profile the rule loads"},
    {"Save Button", "Stores the changes made to the rule"},
    {"\u2715 Delete Button", "Removes the rule"},
    {"App Triggers Section", "Lists the rules that load a profile while a program runs"},
    {"+ Add App Trigger", "Adds a new rule tied to a running program"},
    {"Process Name Entry", "The program's process name to watch for, such as game.exe"},
    {"Profile Dropdown (App)", "Picks the profile loaded while that program runs"},
};

const BulletItem SETTINGS_ITEMS[] = {
    {"Overlay Opacity Slider", "Master opacity control (10% to 100%), affects all monitors"},
    {"Transition Duration Slider", "Fade-in/fade-out speed (0ms to 2000ms)"},
    {"Profiles Section", "Lists your saved profiles and saves new ones"},
    {"Profile Name Entry", "Where you type the name of a new profile"},
    {"Save Current Button", "Saves the current settings as a profile under that name"},
    {"Profile Load Button", "Click a profile's name to load it"},
    {"Profile Delete (\u2715)", "Deletes that profile"},
    {"Hotkeys Section", "View and remap all 5 global keyboard shortcuts"},
    {"Remap Button", "Press it, then press the new combination for that action"},
    {"Reset to Default", "Restores every hotkey to its default combination"},
    {"System Stats Widget Toggle", "Shows CPU, RAM and GPU temperature on the overlay"},
    {"Stats Position Dropdown", "Picks the overlay corner the stats appear in"},
    {"Accent Color Buttons", "Choose the accent color of the window"},
    {"Export Settings", "Saves your settings to a JSON file"},
    {"Import Settings", "Loads settings from an exported JSON file"},
    {"Start with Windows Toggle", "Starts Orbalune automatically when you sign in"},
};

const BulletItem TRAY_ITEMS[] = {
    {"Double-Click Tray Icon", "Opens the settings window"},
    {"Right-Click Tray Icon", "Opens the tray menu"},
    {"Open Settings", "Menu entry that opens the settings window"},
    {"Enabled", "Menu entry that turns the overlays on or off"},
    {"Profiles Submenu", "Loads a saved profile with one click"},
    {"Exit", "Completely closes Orbalune (stops all overlays and exits)"},
};

// One card of the interface guide.
struct GuideSection {
    const char* title;
    std::span<const BulletItem> items;
};

const GuideSection GUIDE_SECTIONS[] = {
    {"Title Bar", TITLE_BAR_ITEMS},
    {"Sidebar Navigation", SIDEBAR_ITEMS},
    {"Dashboard Page", DASHBOARD_ITEMS},
    {"Effects Page", EFFECTS_ITEMS},
    {"Schedule Page", SCHEDULE_ITEMS},
    {"Settings Page", SETTINGS_ITEMS},
    {"System Tray Icon", TRAY_ITEMS},
};

const BulletItem MODES[] = {
    {"Particles",
     "Floating particles drift across the screen with subtle glow effects. Gentle ambient "
     "animation."},
    {"Gradient", "Smooth color gradient that slowly shifts and morphs across the display."},
    {"Stars", "Twinkling star field effect, simulating a night sky on your monitor."},
    {"Pulse", "Rhythmic pulsing effect that gently brightens and dims in a breathing pattern."},
    {"Aurora", "Northern lights inspired flowing waves of color across the screen."},
    {"Wave", "Smooth sine-wave animation that ripples across the overlay."},
    {"Rain", "Digital rain / matrix-style falling streaks of light."},
    {"Static", "Solid dark overlay with no animation. Minimal GPU usage, pure dimming."},
    {"Image",
     "Uses a custom background image as the overlay. Set via Effects \u2192 Background Image."},
    {"Custom Shaders", "User-imported GLSL fragment shaders for unique custom visual effects."},
};

// A default key combination and what it does.
struct Shortcut {
    const char* keys;
    const char* description;
};

const Shortcut SHORTCUTS[] = {
    {"Ctrl + Alt + D", "Toggle dimmer on/off"},
    {"Ctrl + Alt + Up", "Increase overlay opacity by 10%"},
    {"Ctrl + Alt + Down", "Decrease overlay opacity by 10%"},
    {"Ctrl + Alt + Right", "Switch to next profile"},
    {"Ctrl + Alt + Left", "Switch to previous profile"},
};

// A technical fact: a name and its value.
struct Fact {
    const char* name;
    const char* value;
};

const Fact FACTS[] = {
    {"Platform", "Windows 10 / 11 (64-bit)"},
    {"Framework", "Qt 6 Widgets with drawn controls in a dark modern look"},
    {"Rendering",
     "OpenGL 3.3 shaders (GLSL), with a plain software fallback for the solid, colour and "
     "image modes"},
    {"Audio Engine", "System peak meter (Windows Core Audio / WASAPI)"},
    {"System Stats", "/proc, WMI and nvidia-smi (cross-vendor GPU support)"},
    {"Hotkeys", "Global low-level keyboard hook"},
    {"Build System", "CMake; a single executable plus a small overlay helper"},
    {"Config Storage", "%APPDATA%\\Orbalune\\settings.json"},
    {"Shader Storage", "%APPDATA%\\Orbalune\\shaders\\"},
    {"Architecture", "Multiprocess: each monitor overlay runs in its own process"},
    {"IPC", "Shared memory arrays for real-time audio and stats data"},
    {"Single Instance", "Windows Mutex prevents multiple instances"},
};

const char* const TIPS[] = {
    "Use 'Static' mode with low opacity for the lightest performance impact.",
    "Create multiple profiles for different scenarios (gaming, movies, work).",
    "Set up schedule rules to auto-dim your monitors at night for eye comfort.",
    "Use app triggers to automatically apply a specific profile when launching games.",
    "The audio reactive feature works best with music or rhythm-heavy games.",
    "Export your settings before updating to backup your configuration.",
    "If an overlay doesn't appear, try switching between OpenGL and Legacy mode.",
    "Per-monitor control is perfect for multi-monitor setups with different uses.",
    "Custom shaders must be GLSL fragment shaders with .frag extension.",
    "The system stats widget shows GPU temperature only if nvidia-smi or WMI reports it.",
    "Hotkeys work globally \u2013 even while in a fullscreen game.",
    "The transition slider at 0ms gives instant overlay, 500ms+ gives a smooth cinematic fade.",
};

const char* const HOW_IT_WORKS =
    "Every effect is a real-time GPU shader (OpenGL/GLSL), not a video: your graphics card "
    "computes each frame afresh many times a second. That costs very little CPU, but it shares "
    "the GPU with your game or video. Every secondary monitor gets its own borderless, "
    "click-through window layered over the desktop; nothing is drawn on your primary display, "
    "and the overlays never appear in its screenshots or recordings. The Performance page caps "
    "the overlays' frame rate and switches VSync, trading smoothness for lower GPU load and "
    "heat.";

// A system requirement: a name and a short explanation.
struct Requirement {
    const char* name;
    const char* text;
};

const Requirement REQUIREMENTS[] = {
    {"Operating System",
     "Windows 10 or 11, 64-bit. The overlay windows use Windows' layered and click-through "
     "window functions."},
    {"Monitors",
     "Two or more displays. The secondary ones are dimmed or animated; the primary one is left "
     "alone."},
    {"GPU",
     "Any GPU with OpenGL 3.3 support (roughly anything from the last twelve years). The shader "
     "effects (ray-marched volumes, fractals) load the GPU more than the plain modes, so on "
     "integrated graphics or alongside a demanding game, lower the frame-rate cap on the "
     "Performance page."},
    {"RAM / CPU",
     "Negligible: the overlays run as light separate processes and the drawing happens on the "
     "GPU."},
};

// What ships with or is linked into the programs, each with its licence and
// copyright; the full texts are installed beside the programs.
const char* const OWN_LICENCE =
    "Orbalune %1 \u2013 Copyright \u00a9 2026 The Orbalune developers. All rights reserved. "
    "Orbalune is proprietary software; its licence is in LICENSE.txt.";

const BulletItem NOTICES[] = {
    {"Qt 6 \u2013 LGPL-3.0",
     "Copyright \u00a9 The Qt Company Ltd. and other contributors. Used unmodified as shared "
     "libraries, which may be replaced. Source: "
     "https://download.qt.io/archive/qt/6.4/6.4.2/ and Debian's source package qt6-base "
     "(https://sources.debian.org/src/qt6-base/)."},
    {"SDL2, SDL2_image, SDL2_ttf \u2013 zlib",
     "Copyright \u00a9 1997-2023 Sam Lantinga."},
    {"FreeType \u2013 FreeType License (FTL)",
     "Portions of this software are copyright \u00a9 2022 The FreeType Project "
     "(www.freetype.org). All rights reserved."},
    {"libepoxy \u2013 MIT", "Copyright \u00a9 2013-2014 Intel Corporation."},
    {"nlohmann/json \u2013 MIT", "Copyright \u00a9 2013-2022 Niels Lohmann."},
    {"spdlog, {fmt} \u2013 MIT",
     "Copyright \u00a9 2016 Gabi Melman; copyright \u00a9 2012-present Victor Zverovich and "
     "{fmt} contributors."},
    {"mingw-w64 runtime \u2013 ZPL-2.1, MIT; GCC runtime \u2013 GPL-3.0 with exception",
     "Windows only: the mingw-w64 C runtime and winpthreads, copyright \u00a9 2009-2016 the "
     "mingw-w64 project; libstdc++ and libgcc, copyright \u00a9 Free Software Foundation, Inc."},
};

const char* const NOTICES_WHERE =
    "The full licence texts are in THIRD-PARTY-NOTICES.txt, LGPL-3.0.txt and GPL-3.0.txt in the "
    "\"licenses\" folder beside orbalune.exe on Windows, and in /usr/share/doc/orbalune on "
    "Linux.";

// ---------------------------------------------------------------------------
// Building blocks.

QVBoxLayout* layout_of(QWidget* card) { return static_cast<QVBoxLayout*>(card->layout()); }

QHBoxLayout* bare_row(QWidget* parent = nullptr) {
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

// A wrapping text in a row of its own. The row hands the label its real
// width (at most `wrap`), so the card measures its height at that width
// rather than at the full card width.
QHBoxLayout* text_row(const QString& text, const QColor& color, double pixel_size, int wrap) {
    auto* row = bare_row();
    row->addWidget(make_text(text, color, pixel_size, wrap), 1);
    row->addStretch(0);
    return row;
}

QString app_version() {
    return QString::fromUtf8(APP_VERSION.data(), static_cast<int>(APP_VERSION.size()));
}

// A small rounded frame around one label (page tags, key tags, tip numbers).
Card* tag(QLabel* label, const QColor& fill, const QColor& border, double radius, int pad_x,
          int pad_y) {
    auto* frame = new Card(fill, border, radius);
    auto* layout = bare_row(frame);
    layout->setContentsMargins(pad_x, pad_y, pad_x, pad_y);
    layout->addWidget(label);
    return frame;
}

// An accent dot beside a bold name with its description under it; `pad` is
// the space above and below the row.
QWidget* bullet_row(const Palette& pal, const QString& name, const QString& description,
                    int pad) {
    auto* row_widget = new QWidget();
    auto* row = bare_row(row_widget);
    row->setContentsMargins(0, pad, 0, pad);

    // The dot sits level with the first line of the name.
    auto* dot = new Card(pal[Role::accent], Qt::transparent, 3);
    dot->setFixedSize(6, 6);
    auto* dot_column = new QVBoxLayout();
    dot_column->setContentsMargins(0, 5, 0, 0);
    dot_column->addWidget(dot);
    dot_column->addStretch(1);
    row->addSpacing(4);
    row->addLayout(dot_column);
    row->addSpacing(10);

    auto* text_column = new QVBoxLayout();
    text_column->setContentsMargins(0, 0, 0, 0);
    text_column->setSpacing(0);
    text_column->addWidget(make_label(name, pal[Role::text], 12, true));
    text_column->addSpacing(4);
    text_column->addLayout(text_row(description, pal[Role::text2], 11, 540));
    row->addLayout(text_column, 1);
    return row_widget;
}

// A numbered feature: badge, title and page tag; description; and a box
// with the instructions.
Card* feature_card(const Look& look, const Feature& feature) {
    const Palette& pal = look.palette;
    Card* card = make_card(pal, 22, 18);
    card->setObjectName(QStringLiteral("feature_%1").arg(feature.number));

    auto* header = bare_row();
    header->addWidget(new GlossyBadge(feature.number, look.accent_rgb, 36, 26, 11));
    header->addSpacing(12);
    header->addWidget(make_label(feature.title, pal[Role::text], 14, true));
    header->addStretch(1);
    QLabel* page_name = make_label(QStringLiteral(" %1 ").arg(feature.page), pal[Role::text3], 10);
    header->addWidget(tag(page_name, pal[Role::card_hover], Qt::transparent, 8, 6, 2));
    layout_of(card)->addLayout(header);

    layout_of(card)->addSpacing(8);
    layout_of(card)->addLayout(text_row(feature.description, pal[Role::text2], 12, 580));
    layout_of(card)->addSpacing(10);

    auto* box = new Card(pal[Role::input], pal[Role::border], 10);
    auto* box_layout = new QVBoxLayout(box);
    box_layout->setContentsMargins(14, 10, 14, 10);
    box_layout->setSpacing(0);
    box_layout->addWidget(make_label("How to use:", pal[Role::accent], 10, true));
    box_layout->addSpacing(4);
    box_layout->addLayout(text_row(feature.how_to, pal[Role::text2], 11, 560));
    layout_of(card)->addWidget(box);
    return card;
}

// A key combination in a monospaced tag, then what it does.
QWidget* shortcut_row(const Palette& pal, const Shortcut& shortcut) {
    auto* row_widget = new QWidget();
    auto* row = bare_row(row_widget);
    row->setContentsMargins(0, 3, 0, 3);
    QLabel* keys = make_label(QStringLiteral("  %1  ").arg(shortcut.keys), pal[Role::accent], 11);
    keys->setFont(mono_font(11, true));
    row->addWidget(tag(keys, pal[Role::input], pal[Role::border], 8, 4, 4));
    row->addSpacing(12);
    row->addWidget(make_label(shortcut.description, pal[Role::text2], 12));
    row->addStretch(1);
    return row_widget;
}

// A fact's name in a fixed column, its value beside it.
QWidget* fact_row(const Palette& pal, const Fact& fact) {
    auto* row_widget = new QWidget();
    auto* row = bare_row(row_widget);
    row->setContentsMargins(0, 2, 0, 2);
    QLabel* name = make_label(QStringLiteral("%1:").arg(fact.name), pal[Role::text], 11, true);
    name->setFixedWidth(140);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(name);
    row->addSpacing(8);
    // Long values wrap when the window is narrow.
    row->addLayout(text_row(fact.value, pal[Role::text2], 11, 640), 1);
    return row_widget;
}

// A tip with its number in a small tag.
QWidget* tip_row(const Palette& pal, int number, const QString& tip) {
    auto* row_widget = new QWidget();
    auto* row = bare_row(row_widget);
    row->setContentsMargins(0, 3, 0, 3);
    QLabel* digits = make_label(QString::number(number), pal[Role::text3], 9, true);
    digits->setAlignment(Qt::AlignCenter);
    Card* number_tag = tag(digits, pal[Role::card_hover], Qt::transparent, 6, 0, 0);
    number_tag->setFixedSize(24, 20);
    row->addWidget(number_tag, 0, Qt::AlignTop);
    row->addSpacing(10);
    row->addLayout(text_row(tip, pal[Role::text2], 11, 560), 1);
    return row_widget;
}

// A requirement's name with its explanation under it.
QWidget* requirement_block(const Palette& pal, const Requirement& requirement) {
    auto* block = new QWidget();
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(make_label(requirement.name, pal[Role::text], 12, true));
    layout->addSpacing(2);
    layout->addLayout(text_row(requirement.text, pal[Role::text3], 11, 560));
    return block;
}

}  // namespace

AboutPage::AboutPage(PageContext context, QWidget* parent)
    : Page(context, "about", "About", "Everything about Orbalune", parent) {
    const Palette& pal = palette();
    const QString version = app_version();
    // Every distance below is added explicitly; the footer ends the page.
    body()->setSpacing(0);
    body()->setContentsMargins(28, 20, 28, 0);

    // A section heading, `above` pixels under what precedes it, 10 above
    // what follows (the heading label carries 10 on each side).
    auto add_heading = [&](const QString& text, int above) {
        body()->addSpacing(above - 10);
        body()->addWidget(make_heading(pal, text));
    };
    // A card and the space after it.
    auto add_card = [&](QWidget* card, int below) {
        body()->addWidget(card);
        body()->addSpacing(below);
    };

    // Header: logo, name and version, then what the application does.
    Card* header = make_card(pal, 22, 22);
    header->setObjectName("about_header");
    auto* identity = bare_row();
    const QString logo_path =
        qstring_from_path(resource_dir() / "img" / "orbalune_icon.png");
    const QImage logo = make_logo_image(logo_path, 48, 2.0);
    if (!logo.isNull()) {
        Picture* logo_picture = make_image_picture(logo, QSize(48, 48));
        logo_picture->setObjectName("about_logo");
        identity->addWidget(logo_picture);
        identity->addSpacing(16);
    }
    auto* name_column = new QVBoxLayout();
    name_column->setContentsMargins(0, 0, 0, 0);
    name_column->setSpacing(0);
    QLabel* app_name = make_label("Orbalune", pal[Role::text], 22, true);
    app_name->setObjectName("about_name");
    name_column->addWidget(app_name);
    name_column->addSpacing(2);
    auto* version_badge = new GlossyBadge("v" + version, look().accent_rgb, 64, 24, 11);
    version_badge->setObjectName("about_version");
    name_column->addWidget(version_badge, 0, Qt::AlignLeft);
    identity->addLayout(name_column);
    identity->addStretch(1);
    layout_of(header)->addLayout(identity);
    layout_of(header)->addSpacing(16);
    layout_of(header)->addWidget(make_line(pal[Role::divider]));
    layout_of(header)->addSpacing(16);
    layout_of(header)->addLayout(text_row(HEADER_DESCRIPTION, pal[Role::text2], 12, 580));
    add_card(header, 16);

    add_heading("ALL FEATURES", 10);
    for (const Feature& feature : FEATURES) add_card(feature_card(look(), feature), 12);

    add_heading("USER INTERFACE GUIDE", 14);
    for (const GuideSection& section : GUIDE_SECTIONS) {
        Card* card = make_card(pal, 22, 16);
        layout_of(card)->addWidget(make_label(section.title, pal[Role::text], 14, true));
        layout_of(card)->addSpacing(10);
        for (const BulletItem& item : section.items) {
            QString description = QString::fromUtf8(item.description);
            description.replace(VERSION_MARK, version);
            layout_of(card)->addWidget(bullet_row(pal, item.name, description, 2));
        }
        add_card(card, 12);
    }

    add_heading("OVERLAY MODES REFERENCE", 14);
    Card* modes = make_card(pal, 22, 16);
    for (const BulletItem& mode : MODES)
        layout_of(modes)->addWidget(bullet_row(pal, mode.name, mode.description, 3));
    add_card(modes, 12);

    add_heading("DEFAULT KEYBOARD SHORTCUTS", 14);
    Card* shortcuts = make_card(pal, 22, 16);
    for (const Shortcut& shortcut : SHORTCUTS)
        layout_of(shortcuts)->addWidget(shortcut_row(pal, shortcut));
    add_card(shortcuts, 12);

    add_heading("TECHNICAL INFORMATION", 14);
    Card* facts = make_card(pal, 22, 16);
    for (const Fact& fact : FACTS) layout_of(facts)->addWidget(fact_row(pal, fact));
    add_card(facts, 12);

    add_heading("TIPS & TRICKS", 14);
    Card* tips = make_card(pal, 22, 16);
    int number = 1;
    for (const char* tip : TIPS) layout_of(tips)->addWidget(tip_row(pal, number++, tip));
    add_card(tips, 20);

    add_heading("HOW ORBALUNE WORKS", 10);
    Card* how = make_card(pal, 22, 20);
    how->setObjectName("about_how_it_works");
    layout_of(how)->addLayout(text_row(HOW_IT_WORKS, pal[Role::text2], 12, 580));
    add_card(how, 16);

    add_heading("SYSTEM REQUIREMENTS", 10);
    Card* requirements = make_card(pal, 22, 20);
    layout_of(requirements)->setSpacing(10);
    for (const Requirement& requirement : REQUIREMENTS)
        layout_of(requirements)->addWidget(requirement_block(pal, requirement));
    add_card(requirements, 16);

    // After the fixed texts: the licences of Orbalune and of what it uses.
    add_heading("LICENSES & NOTICES", 10);
    Card* notices = make_card(pal, 22, 16);
    notices->setObjectName("about_notices");
    layout_of(notices)->addLayout(
        text_row(QString::fromUtf8(OWN_LICENCE).arg(version), pal[Role::text2], 11, 580));
    layout_of(notices)->addSpacing(8);
    for (const BulletItem& notice : NOTICES)
        layout_of(notices)->addWidget(bullet_row(pal, notice.name, notice.description, 3));
    layout_of(notices)->addSpacing(8);
    layout_of(notices)->addLayout(text_row(NOTICES_WHERE, pal[Role::text3], 11, 580));
    add_card(notices, 16);

    // Footer: a divider, then some empty space at the end of the page.
    body()->addSpacing(10);
    body()->addWidget(make_line(pal[Role::divider]));
    body()->addSpacing(16);
    body()->addSpacing(30);
}

}  // namespace orbalune::ui
