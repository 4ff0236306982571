// Accessibility for the drawn controls whose stock description would
// mislead: a switch is toggled by a click (so its command runs), and a
// navigation item is a page tab that a press selects.
#pragma once

namespace orbalune::ui {

// Installs the factory once; the controls call it when they are made.
void install_kit_accessibility();

}  // namespace orbalune::ui
