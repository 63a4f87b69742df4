#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/interface.h"
#include "base/result.h"
#include "json/known_records.h"
#include "json/text_writer.h"
#include "platform/linux/gtk/glib.h"

namespace orvi {

/// What the program does for the page. Each is called on the UI thread.
struct PageHandlers {
  /// Takes JSON text or an error text, exactly once and on any thread.
  using Answer = std::function<void(Result<TextWriter>)>;

  /// The arguments are JSON text.
  std::function<void(std::string_view command, std::string_view arguments, Answer)> on_call;
  std::function<void(std::string_view event)> on_subscribed;
  std::function<void()> on_drag;
};

/// The native half of `window.orviShell`; page_bridge.js is the other.
///
/// A call answers plain JSON text, unless the page asks for a message of KnownRecords: "known"
/// when it keeps the records of the last such answer, "fresh" when it keeps none. Each call names
/// the load of the page that made it.
class PageBridge : public Interface {
 public:
  /// `handlers` must outlive the bridge, and the bridge every call that is under way.
  PageBridge(WebKitWebView* view, const PageHandlers& handlers);

  void emit(std::string_view event, std::string_view payload);

 private:
  struct OpenCall {
    Owned<WebKitScriptMessageReply, webkit_script_message_reply_unref> reply;
    Owned<JSCContext> context;
    std::optional<KnownRecords::Reading> records;  ///< Absent for plain JSON text.
  };

  void on_call(JSCValue* message, WebKitScriptMessageReply* reply);
  void answer(std::uint64_t id, Result<TextWriter> result);
  [[nodiscard]] std::string text_for(const OpenCall& call, const TextWriter& answer);

  WebKitWebView* view_;
  const PageHandlers& handlers_;
  std::map<std::uint64_t, OpenCall> open_calls_;  ///< Kept here, so no other thread frees one.
  std::uint64_t last_id_ = 0;
  KnownRecords known_records_;  ///< What the page keeps, as answers leave here in order.
};

}  // namespace orvi
