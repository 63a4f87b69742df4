/*
 * Builds a web view, connects it to the window and the program, and answers the page's requests
 * for files. The constructor registers the URI scheme and connects the handlers for downloads,
 * navigation, pick lists and a lost web process, and only then starts the first load. From then on
 * each request of the scheme arrives in serve(), which takes the content from the dropped file or
 * from the embedded assets. When the web process ends, a timer leads back to load() on the same
 * view.
 */
#include "platform/linux/gtk/page_view.h"

#include <array>
#include <chrono>
#include <utility>

#include "base/diagnostics.h"
#include "json/write.h"
#include "platform/folders.h"
#include "platform/linux/gtk/assets.h"
#include "platform/linux/gtk/downloads.h"
#include "platform/linux/gtk/main_loop.h"
#include "platform/linux/gtk/page_policy.h"
#include "platform/linux/gtk/pick_lists.h"

namespace orvi {
namespace {

constexpr const char* page_scheme = "orvi";

/// Keeps a page that dies as it loads from taking a whole core.
constexpr std::chrono::milliseconds reload_delay{500};

// The end of the path decides, with case counting: "/a.css" gives text/css, while "/a.CSS" or
// "/a.png" falls through to the general type.
const char* media_type_of(std::string_view path) {
  if (path.ends_with(".html")) return "text/html";
  if (path.ends_with(".js")) return "text/javascript";
  if (path.ends_with(".css")) return "text/css";
  return "application/octet-stream";
}

// On false the request has not been answered, and the caller must still finish it.
bool serve_asset(WebKitURISchemeRequest* request, std::span<const Asset> assets,
                 std::string_view path) {
  const OwnedBytes content = unpack_asset(assets, path);
  if (!content) return false;
  // The stream holds its own reference to the bytes, and the request one to the stream, so both
  // locals may go before WebKit has read the content.
  const Owned<GInputStream> stream(g_memory_input_stream_new_from_bytes(content.get()));
  const auto size = static_cast<gint64>(g_bytes_get_size(content.get()));
  webkit_uri_scheme_request_finish(request, stream.get(), size, media_type_of(path));
  return true;
}

Owned<WebKitWebView> create_view(const Path& storage) {
  const Path cache = Path(g_get_user_cache_dir()) / application_id;
  const Owned<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", storage.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  const Owned<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(data.get()));
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  // An alert sounds when a task arrives, not when the user clicks.
  const Owned<WebKitWebsitePolicies> policies(
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
  // The context and the policies can be set only while the view is constructed, hence g_object_new
  // with properties. A new widget starts with a floating reference, so it goes through retain,
  // unlike the plain objects above.
  Owned<WebKitWebView> view =
      retain(WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(),
                                          "website-policies", policies.get(), nullptr)));

  // All zeros includes alpha, so the view paints no background of its own behind the page.
  const GdkRGBA clear{};
  webkit_web_view_set_background_color(view.get(), &clear);

  // A module index is a plain file on any server, which need not know of the page's origin.
  const std::array<const char*, 3> any_server{"http://*/*", "https://*/*", nullptr};
  webkit_web_view_set_cors_allowlist(view.get(), any_server.data());
  return view;
}

}  // namespace

// The bridge refers to the member handlers_, not to this parameter. Members are initialized in the
// order of their declaration, so handlers_ and view_ must stay declared before bridge_.
PageView::PageView(FramelessWindow& window, const ApplicationContext& context, const Path& storage,
                   PageHandlers handlers)
    : context_(context), handlers_(std::move(handlers)), view_(create_view(storage)) {
  WebKitWebContext* web = webkit_web_view_get_context(view_.get());
  // The context keeps a plain pointer to this object, which therefore must stay at its address
  // while requests can arrive.
  webkit_web_context_register_uri_scheme(
      web, page_scheme,
      [](WebKitURISchemeRequest* request, gpointer self) {
        static_cast<PageView*>(self)->serve(request);
      },
      this, nullptr);
  save_downloads_by_dialog(web, window.handle(), [this](const std::optional<std::string>& failure) {
    emit("download:ended", to_compact(failure));
  });
  confine_to_page(view_.get(), context_.page_address);
  open_pick_lists_as_menus(view_.get());

  on_signal(view_.get(), "web-process-terminated",
            [this](WebKitWebView*, WebKitWebProcessTerminationReason) {
              report("The page's process ended; loading the page again");
              // A further crash replaces the timer, so reload_ holds one at a time.
              reload_ = start_main_loop_timer(reload_delay, [this] { load(); });
            });

  load();
  window.set_content(GTK_WIDGET(view_.get()));
}

// Finishes the request with a "not found" error when neither source could serve it, so that the
// page's load fails instead of waiting for an answer.
void PageView::serve(WebKitURISchemeRequest* request) {
  const std::string_view path = webkit_uri_scheme_request_get_path(request);
  const bool served = path == DroppedFile::url_path ? dropped_file_.serve(request)
                                                    : serve_asset(request, context_.page, path);
  if (served) return;
  const OwnedError error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "No such file"));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void PageView::load() {
  webkit_web_view_load_uri(view_.get(), context_.page_address.c_str());
}

}  // namespace orvi
