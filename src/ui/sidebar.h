// The sidebar: brand, the navigation items and "Minimize to Tray".
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <map>
#include <string>

#include "ui/theme/palette.h"

namespace orbalune::ui {

class FlatButton;

// One navigation item: marker bar, icon and label; the current page's item
// is filled and marked.
class NavItem : public QAbstractButton {
    Q_OBJECT

public:
    NavItem(const Look& look, std::string icon_kind, const QString& label, std::string page_key,
            QWidget* parent = nullptr);
    const std::string& page_key() const { return page_key_; }
    void set_current(bool current);
    bool is_current() const { return current_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    Look look_;
    std::string icon_kind_;
    std::string page_key_;
    bool current_ = false;
};

struct NavEntry {
    std::string page_key;
    QString label;
    std::string icon_kind;
    QString title;
    QString subtitle;
};
// The pages in sidebar order.
extern const std::vector<NavEntry> NAV_ENTRIES;

class Sidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int WIDTH = 230;
    explicit Sidebar(const Look& look, QWidget* parent = nullptr);

    std::map<std::string, NavItem*> nav_items;
    FlatButton* minimize_button = nullptr;
    void mark_current(const std::string& page_key);

signals:
    void page_chosen(const std::string& page_key);
    void minimize_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor line_;
};

}  // namespace orbalune::ui
