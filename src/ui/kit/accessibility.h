// Accessibility for the drawn controls whose stock description would
// mislead: a switch is toggled by a click (so its command runs), and a
// navigation item is a page tab that a press selects; a slider reads as the
// value the page shows beside it; a checkable button of a one-of group is a
// radio button.
#pragma once

class QAbstractButton;

namespace orbalune::ui {

// The button is one of a group of which one is checked (a category chip).
void mark_as_radio_button(QAbstractButton* button);

// Installs the factory once; the controls call it when they are made.
void install_kit_accessibility();

}  // namespace orbalune::ui
