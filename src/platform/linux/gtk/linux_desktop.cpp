#include "platform/linux/gtk/linux_desktop.h"

#include <clocale>
#include <cstdlib>
#include <utility>

#include "base/text.h"
#include "platform/folders.h"
#include "platform/linux/gtk/file_dialogs.h"
#include "platform/linux/gtk/main_loop.h"

namespace orvi {

Result<std::unique_ptr<LinuxDesktop>> LinuxDesktop::open(ApplicationContext context) {
  // A Wayland window cannot place itself, so such a desktop is reached through XWayland.
  const char* wayland = g_getenv("WAYLAND_DISPLAY");
  const bool is_wayland = wayland && !is_blank(wayland);
  g_unsetenv("GDK_BACKEND");
  gdk_set_allowed_backends("x11");
  // A page this small paints quickly without the GPU, and saves the memory of all its shaders.
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", false);
  // By this name a task bar finds the window's desktop entry.
  g_set_prgname(std::string(application_id).c_str());
  g_set_application_name(context.product_name.c_str());

  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    if (!display || is_blank(display)) {
      return fail("there is no display (DISPLAY is not set); it needs X11 or XWayland");
    }
    return fail("could not open the display “{}”", to_valid_utf8(display));
  }
  // GTK has just taken on the user's locale, in which a number may have a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  // The page is dark, and its pick lists and menus are GTK's.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);

  return std::unique_ptr<LinuxDesktop>(new LinuxDesktop(std::move(context), is_wayland));
}

// There the shortcut is not heard while a Wayland program has the focus, and only a window that
// was minimized has a way back.
LinuxDesktop::LinuxDesktop(ApplicationContext context, bool is_wayland)
    : context_(std::move(context)),
      window_(context_, is_wayland ? Hiding::minimizes : Hiding::withdraws, [this] { exit(); }) {}

void LinuxDesktop::run(const Path& page_storage, PageHandlers handlers) {
  page_.emplace(window_, context_, page_storage, std::move(handlers));
  gtk_main();
  exit();
}

void LinuxDesktop::post(std::function<void()> job) {
  post_to_main_loop(std::move(job));
}

void LinuxDesktop::emit(std::string_view event, std::string payload) {
  post([this, event = std::string(event), payload = std::move(payload)] {
    page_->emit(event, payload);
  });
}

// Nothing waits for the UI thread here: X11 gives the clipboard to whoever asks, so it cannot fail.
Result<> LinuxDesktop::set_clipboard_text(const std::string& text) {
  post([text] {
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(),
                           static_cast<int>(text.size()));
  });
  return {};
}

Result<> LinuxDesktop::open_url(const std::string& url) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return {};
  return fail(to_valid_utf8(OwnedError(error)->message));
}

Result<> LinuxDesktop::open_path(const std::string& path) {
  const Owned<GFile> file(g_file_new_for_path(path.c_str()));
  return open_url(OwnedText(g_file_get_uri(file.get())).get());
}

std::unique_ptr<Timer> LinuxDesktop::start_timer(std::chrono::milliseconds delay,
                                                 std::function<void()> job) {
  return start_main_loop_timer(delay, std::move(job));
}

void LinuxDesktop::show_tray_icon(const std::string& item_label, std::function<void()> on_chosen) {
  tray_icon_ = create_tray_icon(context_, item_label, std::move(on_chosen));
}

void LinuxDesktop::pick_folder(std::function<void(std::optional<Path>)> on_closed) {
  choose_folder(window_.handle(), std::move(on_closed));
}

// Every change was saved when it was made, so there is nothing to wind down.
void LinuxDesktop::exit() {
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace orvi
