/*
 * Remembers a file that is dragged onto the web view from another program and answers one request
 * with its content. The file waits in `dragged_` from the arrival of the drag's data, moves to
 * `dropped_` at the drop, and is taken from there by `serve`. The signal handlers hold `this`, so
 * the object must stay in place for as long as they can run.
 */
#include "platform/linux/gtk/dropped_file.h"

#include <utility>

namespace orvi {
namespace {

bool is_plain_local_file(GFile* file) {
  // The query follows links, so a link to a regular file passes, while folders, pipes and devices
  // do not.
  return file && g_file_is_native(file) &&
         g_file_query_file_type(file, G_FILE_QUERY_INFO_NONE, nullptr) == G_FILE_TYPE_REGULAR;
}

}  // namespace

DroppedFile::DroppedFile(WebKitWebView* view) {
  // The view asks for the data as a drag enters, so it is here before the drop.
  on_signal(
      view, "drag-data-received",
      [this](GtkWidget*, GdkDragContext* drag, int, int, GtkSelectionData* data, guint, guint) {
        const Owned<char*, g_strfreev> uris(gtk_selection_data_get_uris(data));
        // A drag that began in the page could name any file it likes.
        if (!uris || !*uris || gtk_drag_get_source_widget(drag)) return;
        drag_ = retain(drag);
        // Of several files only the first is kept.
        dragged_.reset(g_file_new_for_uri(*uris));
      });
  on_signal(view, "drag-drop", [this](GtkWidget*, GdkDragContext* drag, int, int, guint) {
    // A drop from any other drag clears `dropped_`, so a file left unread from an earlier drop
    // cannot be served in its place.
    dropped_ = drag == drag_.get() ? std::move(dragged_) : nullptr;
    // False lets the view's own handling of the drop go on.
    return false;
  });
}

bool DroppedFile::serve(WebKitURISchemeRequest* request) {
  // Taken out before the checks, so a failed attempt uses up the drop too.
  const Owned<GFile> file = std::move(dropped_);
  if (!is_plain_local_file(file.get())) return false;
  const Owned<GInputStream> content(G_INPUT_STREAM(g_file_read(file.get(), nullptr, nullptr)));
  if (!content) return false;

  const OwnedText name(g_file_get_basename(file.get()));
  const OwnedText shown_name(g_filename_display_name(name.get()));
  // Escapes everything beyond ASCII for the header: "é.txt" becomes "%C3%A9.txt".
  const OwnedText escaped_name(g_uri_escape_string(shown_name.get(), nullptr, false));
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "File-Name", escaped_name.get());
  soup_message_headers_append(headers, "Cache-Control", "no-store");

  // The -1 stands for a length that is not known.
  const Owned<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(content.get(), -1));
  // The response takes over `headers`, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
  return true;
}

}  // namespace orvi
