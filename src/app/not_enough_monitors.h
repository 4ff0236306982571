// The notice shown when fewer than two monitors are connected.
#pragma once

namespace orbalune {

// Shows the notice on the primary screen and waits until "OK" or the close
// box dismisses it. Needs a QApplication.
void show_not_enough_monitors(int detected);

}  // namespace orbalune
