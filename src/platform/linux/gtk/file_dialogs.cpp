/*
 * Opens the native dialogs for picking a folder and for naming a file to save. Both functions set
 * up their dialog, show it and return; the answer reaches `on_closed` later, from the main loop.
 * Until then no owner here holds the dialog, and its response handler is what releases it.
 */
#include "platform/linux/gtk/file_dialogs.h"

#include <utility>

#include "platform/linux/gtk/glib.h"

namespace orvi {
namespace {

/// Takes over the reference to the dialog.
void show_dialog(GtkFileChooserNative* dialog, OnPathChosen on_closed) {
  on_signal(dialog, "response",
            [on_closed = std::move(on_closed)](GtkFileChooser* chooser, int response) {
              // Adopts the reference that came from creating the dialog, and drops it when the
              // handler ends, after `on_closed` has run.
              const Owned<GtkFileChooser> closed(chooser);
              const OwnedText path(gtk_file_chooser_get_filename(chooser));
              // A cancelled dialog may still have a path, so the response must agree. An accepted
              // choice without a local path counts as none.
              const bool chosen = response == GTK_RESPONSE_ACCEPT && path;
              on_closed(chosen ? std::optional<Path>(path.get()) : std::nullopt);
            });
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), true);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

void choose_folder(GtkWindow* parent, OnPathChosen on_closed) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Select Folder", parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select", nullptr);
  // Left alone it starts among the recent files, where even a typed folder cannot be selected.
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), g_get_home_dir());
  show_dialog(dialog, std::move(on_closed));
}

void choose_file_to_save(GtkWindow* parent, const char* suggested_name, OnPathChosen on_closed) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Save File", parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // GLib gives null when no downloads folder is set up for the user.
  gtk_file_chooser_set_current_folder(chooser, downloads ? downloads : g_get_home_dir());
  gtk_file_chooser_set_current_name(chooser, suggested_name);
  // The dialog itself asks before it accepts the name of an existing file, so the caller need not
  // ask again.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, true);
  show_dialog(dialog, std::move(on_closed));
}

}  // namespace orvi
