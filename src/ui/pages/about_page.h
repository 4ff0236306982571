// The About page: a built-in user guide with the version, every feature and
// where it lives, a tour of the interface, the overlay modes, the default
// shortcuts, technical facts, tips and the system requirements. Its content
// is fixed; it reads only the version and the look, and has no controls.
#pragma once

#include "ui/pages/page.h"

namespace orbalune::ui {

class AboutPage : public Page {
    Q_OBJECT

public:
    explicit AboutPage(PageContext context, QWidget* parent = nullptr);
};

}  // namespace orbalune::ui
