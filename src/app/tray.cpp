// Tray icon and menu.
#include "app/orbalune_app.h"

namespace orbalune {

// The tray icon is not built yet: there is no status dot to update.
void OrbaluneApp::_update_icon(bool) {}

}  // namespace orbalune
