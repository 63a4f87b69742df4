#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace orvi {

/// Keeps a view from being a browser. Whatever it shows can call every command, so it never leaves
/// `page_uri` and opens no other window; and it has a context menu for text alone.
void confine_to_page(WebKitWebView* view, std::string_view page_uri);

}  // namespace orvi
