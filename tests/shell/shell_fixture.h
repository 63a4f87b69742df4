#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "json/write.h"
#include "support/test_app.h"

namespace orvi {

inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.width << " x " << rect.height << " at " << rect.x << ", " << rect.y;
}

/// A whole application, and the user at its in-memory desktop. The UI thread is idle between the
/// steps of a test, so the test may look at the window directly.
class ShellTest : public testing::Test, protected TestApp {
 protected:
  Result<Json> run(std::string_view command, std::string_view arguments = "{}") {
    Result<Json> answer = call(command, parsed(arguments));
    desktop.on_ui_thread([] {});
    return answer;
  }

  void patch(const std::string& members) {
    must(run("set_settings", R"({"patch":{)" + members + "}}"));
  }

  template <class Edit>
  void restart_with(Edit edit) {
    must(change_data(app(), [&](AppData& draft) { edit(draft.settings); }));
    restart();
  }

  void move_window(const Rect& bounds) {
    desktop.on_ui_thread([&] { window.move(bounds); });
  }

  void wait_ms(int time) {
    desktop.on_ui_thread([&] { desktop.timers.advance(std::chrono::milliseconds(time)); });
  }

  void press_shortcut() {
    desktop.on_ui_thread([&] { hot_key.press(); });
  }

  void break_saving() { files.fail_at(ReplaceStep::create_folder); }

  Settings settings() { return data()->settings; }

  /// The payloads so far, as a JSON array.
  std::string told(std::string_view event) { return to_compact(events(event)); }

  MemoryWindow& window = desktop.window();
  MemoryHotKey& hot_key = desktop.hot_key();
};

}  // namespace orvi
