// The floor of the window's figures: a web view where the panel would be, showing nothing but the
// colour of a card, and painted on the CPU as the panel's is.

#include <webkit2/webkit2.h>

int main() {
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", false);
  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_default_size(GTK_WINDOW(window), 430, 880);
  gtk_window_move(GTK_WINDOW(window), 1480, 100);

  GtkWidget* view = webkit_web_view_new();
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<body style='background: #191e2c'>", nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  gtk_main();
}
