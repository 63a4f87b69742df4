/*
 * Connects two signals of a web view to decisions made here. A navigation goes through
 * decide_navigation, which lets one address load, turns blob addresses into downloads and drops
 * the rest; a request for a new window is dropped outright. A context menu is emptied and filled
 * again by fill_text_menu, whose result settles whether it opens.
 */
#include "platform/linux/gtk/page_policy.h"

#include <string>

#include "platform/linux/gtk/glib.h"

namespace orvi {
namespace {

// The whole address is compared, so page_uri with a query or a fragment added counts as another
// address and is ignored.
void decide_navigation(WebKitPolicyDecision* decision, std::string_view page_uri) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string_view uri =
      webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri == page_uri) {
    webkit_policy_decision_use(decision);
  } else if (uri.starts_with("blob:")) {
    webkit_policy_decision_download(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
}

/// Gives whether the menu has anything in it.
bool fill_text_menu(WebKitContextMenu* menu, WebKitHitTestResult* target) {
  const auto add = [&](WebKitContextMenuAction action) {
    webkit_context_menu_append(menu, webkit_context_menu_item_new_from_stock_action(action));
  };
  webkit_context_menu_remove_all(menu);
  if (webkit_hit_test_result_context_is_editable(target)) {
    add(WEBKIT_CONTEXT_MENU_ACTION_CUT);
    add(WEBKIT_CONTEXT_MENU_ACTION_COPY);
    add(WEBKIT_CONTEXT_MENU_ACTION_PASTE);
    add(WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL);
  } else if (webkit_hit_test_result_context_is_selection(target)) {
    add(WEBKIT_CONTEXT_MENU_ACTION_COPY);
  }
  return webkit_context_menu_get_n_items(menu) > 0;
}

}  // namespace

void confine_to_page(WebKitWebView* view, std::string_view page_uri) {
  // The handler keeps its own copy of the address, because the caller's string_view may be gone by
  // the time a navigation comes.
  on_signal(view, "decide-policy",
            [page_uri = std::string(page_uri)](WebKitWebView*, WebKitPolicyDecision* decision,
                                               WebKitPolicyDecisionType type) {
              // False leaves a response to WebKit's default handling; true, below, says that the
              // decision has been made here.
              if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
              if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
                decide_navigation(decision, page_uri);
              } else {
                webkit_policy_decision_ignore(decision);
              }
              return true;
            });
  on_signal(view, "context-menu",
            [](WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* target) {
              // True keeps the menu from opening, so the result is inverted: an empty menu is
              // suppressed.
              return !fill_text_menu(menu, target);
            });
}

}  // namespace orvi
