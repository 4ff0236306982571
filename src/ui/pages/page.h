// What every page of the settings window shares: a scrollable frame in
// `content_bg` with the hero banner first and a content column under it.
// Pages are built from the settings at every window build and write back
// through the settings bridge; they keep no state across builds.
#pragma once

#include <QScrollArea>
#include <QVBoxLayout>

#include <string>

#include "ui/app_actions.h"
#include "ui/dialogs.h"
#include "ui/settings_bridge.h"
#include "ui/theme/palette.h"

namespace orbalune::ui {

// What a page is built with.
struct PageContext {
    const Look& look;
    SettingsBridge& bridge;
    Dialogs& dialogs;
    AppActions& app;
};

class Page : public QScrollArea {
    Q_OBJECT

public:
    Page(PageContext context, std::string key, const QString& title, const QString& subtitle,
         QWidget* parent = nullptr);

    const std::string& key() const { return key_; }
    // The content column under the banner: side margins 28, 20 above.
    QVBoxLayout* body() const { return body_; }
    const Palette& palette() const { return context_.look.palette; }
    const Look& look() const { return context_.look; }

    // Called when the window shows or leaves this page.
    virtual void page_shown() {}
    virtual void page_hidden() {}
    // The status-dot pulse tick (every 1200 ms while the window exists).
    virtual void pulse() {}

protected:
    // Keeps the content exactly as wide as the viewport: a page scrolls
    // vertically only, whatever the window's size.
    bool viewportEvent(QEvent* event) override;

    PageContext context_;

private:
    std::string key_;
    QVBoxLayout* body_ = nullptr;
};

}  // namespace orbalune::ui
