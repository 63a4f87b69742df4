/*
 * Shows the options of a web page's list in a GTK menu and reports the outcome to WebKit. The
 * "show-option-menu" handler makes an OpenList, which the handlers of the menu and its entries
 * share, builds the entries and opens the menu at the control. Choosing an entry sets `chosen` and
 * activates the option of the same index. When the menu is deactivated, an idle callback closes
 * the list if nothing was chosen, then destroys the menu.
 */
#include "platform/linux/gtk/pick_lists.h"

#include <memory>
#include <utility>

#include "platform/linux/gtk/glib.h"

namespace orvi {
namespace {

/// What an open menu shares with its entries: the page's list, and whether one was chosen.
struct OpenList {
  Owned<WebKitOptionMenu> options;
  GtkWidget* menu = nullptr;
  bool chosen = false;
};

// Each option gives exactly one entry, group labels included, so an entry's place in the menu
// equals its option's index. select_chosen_entry relies on that.
GtkWidget* entry_for(WebKitOptionMenuItem* option) {
  const char* label = webkit_option_menu_item_get_label(option);
  if (webkit_option_menu_item_is_group_label(option)) {
    GtkWidget* heading = gtk_menu_item_new_with_label(label);
    // An insensitive entry cannot be chosen, so a heading never reports its index.
    gtk_widget_set_sensitive(heading, FALSE);
    return heading;
  }
  GtkWidget* entry = gtk_check_menu_item_new_with_label(label);
  auto* check = GTK_CHECK_MENU_ITEM(entry);
  gtk_check_menu_item_set_draw_as_radio(check, TRUE);
  gtk_check_menu_item_set_active(check, webkit_option_menu_item_is_selected(option));
  gtk_widget_set_sensitive(entry, webkit_option_menu_item_is_enabled(option));
  gtk_widget_set_tooltip_text(entry, webkit_option_menu_item_get_tooltip(option));
  return entry;
}

GtkWidget* menu_for(const std::shared_ptr<OpenList>& list) {
  GtkWidget* menu = gtk_menu_new();
  WebKitOptionMenu* options = list->options.get();
  for (guint index = 0; index < webkit_option_menu_get_n_items(options); ++index) {
    GtkWidget* entry = entry_for(webkit_option_menu_get_item(options, index));
    // Connected only now: making an entry the checked one activates it.
    on_signal(entry, "activate", [list, index](GtkMenuItem*) {
      list->chosen = true;
      webkit_option_menu_activate_item(list->options.get(), index);
    });
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
  gtk_widget_show_all(menu);
  return menu;
}

/// Keys move on from the entry that the list shows.
void select_chosen_entry(GtkMenuShell* menu, WebKitOptionMenu* options) {
  GList* entries = gtk_container_get_children(GTK_CONTAINER(menu));
  guint index = 0;
  for (GList* entry = entries; entry; entry = entry->next, ++index) {
    if (webkit_option_menu_item_is_selected(webkit_option_menu_get_item(options, index))) {
      gtk_menu_shell_select_item(menu, GTK_WIDGET(entry->data));
    }
  }
  // This frees the list's cells alone; the entries still belong to the menu.
  g_list_free(entries);
}

/// The menu goes before its entry is activated, so the list waits for that.
void end_after_choice(const std::shared_ptr<OpenList>& list) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) {
        OpenList& ended = **static_cast<std::shared_ptr<OpenList>*>(data);
        // After Escape or a click elsewhere `chosen` is still false, and the page must be told
        // that its list has ended.
        if (!ended.chosen) webkit_option_menu_close(ended.options.get());
        // The pointer is cleared before the widget goes, so a later "close" finds no menu to pop
        // down. Destroying the menu also drops its handlers' shares of the list, while the
        // callback's own copy keeps `ended` valid until the end.
        gtk_widget_destroy(std::exchange(ended.menu, nullptr));
        return G_SOURCE_REMOVE;
      },
      new std::shared_ptr<OpenList>(list),
      [](gpointer data) { delete static_cast<std::shared_ptr<OpenList>*>(data); });
}

}  // namespace

void open_pick_lists_as_menus(WebKitWebView* view) {
  on_signal(
      view, "show-option-menu",
      [](WebKitWebView* view, WebKitOptionMenu* options, GdkEvent* event, GdkRectangle* control) {
        const auto list = std::make_shared<OpenList>(OpenList{retain(options)});
        GtkWidget* menu = list->menu = menu_for(list);
        gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(view), nullptr);
        // The menu is at least as wide as the control; -1 leaves the height to GTK.
        gtk_widget_set_size_request(menu, control->width, -1);
        on_signal(menu, "deactivate", [list](GtkMenuShell*) { end_after_choice(list); });
        // The page closes the list when its control goes.
        on_signal(options, "close", [open = std::weak_ptr(list)](WebKitOptionMenu*) {
          if (const auto list = open.lock(); list && list->menu) {
            gtk_menu_popdown(GTK_MENU(list->menu));
          }
        });
        // The menu's top left corner goes to the control's bottom left corner.
        gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(GTK_WIDGET(view)), control,
                               GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST, event);
        select_chosen_entry(GTK_MENU_SHELL(menu), options);
        // True tells WebKit that the list is handled, so its own does not open.
        return true;
      });
}

}  // namespace orvi
