#pragma once

#include <webkit2/webkit2.h>

namespace orvi {

/// Opens the page's pick lists as menus of the desktop, which take a choice only from a deliberate
/// click or key. The view's own list takes the release of the click that opened it as a choice,
/// and at the foot of a screen it opens over the control, so one click picked its last entry.
void open_pick_lists_as_menus(WebKitWebView* view);

}  // namespace orvi
