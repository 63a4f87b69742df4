#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "base/interface.h"
#include "platform/linux/gtk/glib.h"

namespace orvi {

/// The view tells the page of a drop but keeps the files from it. This serves the one file that the
/// user has just dropped from another program, for page_bridge.js to hand to the page.
class DroppedFile : public Interface {
 public:
  static constexpr std::string_view url_path = "/dropped-file";

  explicit DroppedFile(WebKitWebView* view);

  /// Answers with the content, and the percent-encoded name as the header "File-Name"; once for
  /// each drop. False, with the request unanswered, when there is no file that can be read.
  bool serve(WebKitURISchemeRequest* request);

 private:
  Owned<GdkDragContext> drag_;  ///< The drag that carries `dragged_`.
  Owned<GFile> dragged_;
  Owned<GFile> dropped_;
};

}  // namespace orvi
