#include "platform/linux/gtk/page_bridge.h"

#include <utility>

#include "base/text.h"
#include "json/text_writer.h"
#include "platform/linux/gtk/main_loop.h"
#include "platform/linux/gtk/page_bridge_script.h"

namespace orvi {

PageBridge::PageBridge(WebKitWebView* view, const PageHandlers& handlers)
    : view_(view), handlers_(handlers) {
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  on_signal(content, "script-message-with-reply-received::invoke",
            [this](WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply) {
              on_call(message, reply);
              return true;
            });
  on_signal(
      content, "script-message-received::listen",
      [this](WebKitUserContentManager*, WebKitJavascriptResult* message) {
        const OwnedText event(jsc_value_to_string(webkit_javascript_result_get_js_value(message)));
        if (event) handlers_.on_subscribed(event.get());
      });
  on_signal(content, "script-message-received::drag",
            [this](WebKitUserContentManager*, WebKitJavascriptResult*) { handlers_.on_drag(); });

  webkit_user_content_manager_register_script_message_handler_with_reply(content, "invoke",
                                                                         nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "listen");
  webkit_user_content_manager_register_script_message_handler(content, "drag");

  const Owned<WebKitUserScript, webkit_user_script_unref> script(
      webkit_user_script_new(page_bridge_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  webkit_user_content_manager_add_script(content, script.get());
}

void PageBridge::emit(std::string_view event, std::string_view payload) {
  const std::string script = fmt::format(
      R"(void dispatchEvent(new CustomEvent("shell:{}", {{detail: {}}})))", event, payload);
  webkit_web_view_evaluate_javascript(view_, script.data(), std::ssize(script), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

void PageBridge::on_call(JSCValue* message, WebKitScriptMessageReply* reply) {
  const std::uint64_t id = ++last_id_;
  OpenCall& call = open_calls_[id];
  call.reply.reset(webkit_script_message_reply_ref(reply));
  call.context = retain(jsc_value_get_context(message));

  // A line each: the arguments, the load of the page, how it reads the answer, and the command.
  const OwnedText text(jsc_value_to_string(message));
  const auto [arguments, after_arguments] = split_once(text ? text.get() : "", "\n");
  const auto [page, after_page] = split_once(after_arguments.value_or(""), "\n");
  const auto [reading, command] = split_once(after_page.value_or(""), "\n");
  known_records_.called(page);
  if (reading == "known" || reading == "fresh") {
    call.records = KnownRecords::Reading{std::string(page), reading == "fresh"};
  }
  handlers_.on_call(command.value_or(""), arguments, [this, id](Result<TextWriter> result) {
    // Posted from the UI thread too, so that it follows the events that the command emitted.
    post_to_main_loop(
        [this, id, result = std::move(result)]() mutable { answer(id, std::move(result)); });
  });
}

void PageBridge::answer(std::uint64_t id, Result<TextWriter> result) {
  const OpenCall call = std::move(open_calls_.extract(id).mapped());
  if (result) {
    // The view makes a script's text of ASCII several times faster than of other UTF-8, and
    // carries it to the page in half the bytes: a fresh state is megabytes.
    const std::string ascii = to_ascii_json(text_for(call, *result));
    const OwnedBytes bytes(g_bytes_new_static(ascii.data(), ascii.size()));
    const Owned<JSCValue> text(jsc_value_new_string_from_bytes(call.context.get(), bytes.get()));
    webkit_script_message_reply_return_value(call.reply.get(), text.get());
  } else {
    webkit_script_message_reply_return_error_message(call.reply.get(), result.error().c_str());
  }
}

std::string PageBridge::text_for(const OpenCall& call, const TextWriter& answer) {
  return call.records ? known_records_.message(answer, *call.records) : answer.text();
}

}  // namespace orvi
