#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>

#include "platform/files.h"

// Each returns at once. A dialog belongs to the window, or it would open behind one kept on top.

namespace orvi {

/// Gets nothing when the user cancels.
using OnPathChosen = std::function<void(std::optional<Path>)>;

void choose_folder(GtkWindow* parent, OnPathChosen on_closed);

/// Asks before it gives the path of a file that exists.
void choose_file_to_save(GtkWindow* parent, const char* suggested_name, OnPathChosen on_closed);

}  // namespace orvi
