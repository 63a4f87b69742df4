#include "platform/linux/gtk/tray_icon.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/diagnostics.h"
#include "platform/folders.h"
#include "platform/linux/gtk/assets.h"

namespace orvi {
namespace {

/// The tray is another program, which takes an image only as a file.
Path write_tray_image(const ApplicationContext& context) {
  Path file = Path(g_get_user_cache_dir()) / application_id / "orvi-tray.png";
  const OwnedBytes image = unpack_asset(context.icons, "/32.png");
  gsize size = 0;
  const auto* bytes = static_cast<const char*>(g_bytes_get_data(image.get(), &size));

  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  if (!g_file_set_contents_full(file.c_str(), bytes, static_cast<gssize>(size),
                                G_FILE_SET_CONTENTS_NONE, 0644, nullptr)) {
    report("Could not write the tray's image to " + path_text(file));
  }
  return file;
}

}  // namespace

Owned<AppIndicator> create_tray_icon(const ApplicationContext& context,
                                     const std::string& item_label,
                                     std::function<void()> on_chosen) {
  GtkWidget* item = gtk_menu_item_new_with_label(item_label.c_str());
  on_signal(item, "activate", [on_chosen = std::move(on_chosen)](GtkMenuItem*) { on_chosen(); });
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  gtk_widget_show(item);

  const Path image = write_tray_image(context);
  // What app_indicator_new_with_path does, which newer releases of the library deprecate: they
  // keep the object and its properties. The category is the nick of its enumeration value.
  Owned<AppIndicator> icon(static_cast<AppIndicator*>(
      g_object_new(APP_INDICATOR_TYPE, "id", std::string(application_id).c_str(), "category",
                   "ApplicationStatus", "icon-name", image.stem().c_str(), "icon-theme-path",
                   image.parent_path().c_str(), nullptr)));
  app_indicator_set_title(icon.get(), context.product_name.c_str());
  app_indicator_set_menu(icon.get(), GTK_MENU(menu));
  app_indicator_set_status(icon.get(), APP_INDICATOR_STATUS_ACTIVE);
  return icon;
}

}  // namespace orvi
