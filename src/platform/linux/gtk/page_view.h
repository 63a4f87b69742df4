#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string_view>

#include "platform/application_context.h"
#include "platform/files.h"
#include "platform/linux/gtk/dropped_file.h"
#include "platform/linux/gtk/frameless_window.h"
#include "platform/linux/gtk/glib.h"
#include "platform/linux/gtk/page_bridge.h"
#include "platform/timer.h"

namespace orvi {

/// The web view that fills the window and shows the embedded page, and shows it again should its
/// process die. For the UI thread only.
class PageView {
 public:
  /// `context` must outlive this. `storage` is the folder for the page's local storage.
  PageView(FramelessWindow& window, const ApplicationContext& context, const Path& storage,
           PageHandlers handlers);

  void emit(std::string_view event, std::string_view payload) { bridge_.emit(event, payload); }

 private:
  void serve(WebKitURISchemeRequest* request);
  void load();

  const ApplicationContext& context_;
  PageHandlers handlers_;
  Owned<WebKitWebView> view_;
  PageBridge bridge_{view_.get(), handlers_};
  DroppedFile dropped_file_{view_.get()};
  std::unique_ptr<Timer> reload_;
};

}  // namespace orvi
