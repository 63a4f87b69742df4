#include "platform/linux/gtk/main_loop.h"

#include "platform/linux/gtk/glib.h"

namespace orvi {
namespace {

using Job = std::function<void()>;
using OwnedSource = Owned<GSource, g_source_unref>;

OwnedSource attach_job(GSource* source, Job job) {
  const auto run = [](gpointer data) -> gboolean {
    (*static_cast<Job*>(data))();
    return G_SOURCE_REMOVE;
  };
  const auto destroy = [](gpointer data) { delete static_cast<Job*>(data); };
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run, new Job(std::move(job)), destroy);
  g_source_attach(source, nullptr);
  return OwnedSource(source);
}

class SourceTimer final : public Timer {
 public:
  explicit SourceTimer(OwnedSource source) : source_(std::move(source)) {}
  ~SourceTimer() override { g_source_destroy(source_.get()); }

 private:
  OwnedSource source_;
};

}  // namespace

void post_to_main_loop(Job job) {
  attach_job(g_idle_source_new(), std::move(job));
}

std::unique_ptr<Timer> start_main_loop_timer(std::chrono::milliseconds delay, Job job) {
  GSource* source = g_timeout_source_new(static_cast<guint>(delay.count()));
  return std::make_unique<SourceTimer>(attach_job(source, std::move(job)));
}

}  // namespace orvi
