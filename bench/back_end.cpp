// Measures a real orvi-host, each figure in turn with its floor, and prints rows of the table.

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "base/diagnostics.h"
#include "base/ids.h"
#include "store/sample_content.h"
#include "support/checks.h"
#include "support/host_process.h"
#include "support/http_peer.h"
#include "support/webhook_client.h"

namespace orvi {
namespace {

constexpr double bytes_per_megabyte = 1e6;

struct Row {
  std::string work;
  std::string floor_name;
  std::string_view unit;
  double figure;
  double floor;
  double limit;
};

void print(const Row& row) {
  const double ratio = row.figure / row.floor;
  print_line(stdout, fmt::format("{}\t{:.2f} {}\t{}\t{:.2f} {}\t{:.2f} times\t{:.2f} times\t{}",
                                 row.work, row.figure, row.unit, row.floor_name, row.floor,
                                 row.unit, ratio, row.limit, ratio <= row.limit ? "yes" : "NO"));
}

template <class Work>
double milliseconds_of(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

/// The least that a durable save can cost, in nothing but system calls.
void bare_atomic_save(const Path& folder, std::string_view bytes) {
  const Path temporary = folder / "floor.new";
  const Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR));
  const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
  const bool saved = ::write(file.get(), bytes.data(), bytes.size()) == std::ssize(bytes) &&
                     ::fsync(file.get()) == 0 &&
                     ::rename(temporary.c_str(), (folder / "floor").c_str()) == 0 &&
                     ::fsync(directory.get()) == 0;
  if (!saved) abort_with("the floor's own save failed");
}

/// A host whose board holds that many tasks of the kind that the webhook makes.
class Board {
 public:
  explicit Board(std::size_t task_count) {
    AppData data = first_run_content();
    Task task = *data.tasks[1];
    for (data.tasks.clear(); data.tasks.size() < task_count;) {
      task.id = new_uuid_text();
      data.tasks.emplace_back(task);
    }
    home_.seed(data);
    host_.emplace(home_);
    url_ = host_->webhook_url("/ingest/s-email?token=" + data.sources[1]->token);
  }

  /// Gives the new task's id.
  Json ingest(const std::string& payload) {
    WebhookReply reply = post(url_, payload);
    if (reply.status != 201) abort_with("an ingest failed");
    return reply.body["task"]["id"];
  }

  void remove(const Json& id) { must(host_->call("delete_task", {{"id", id}})); }

  void add_rule(const Json& rule) { must(host_->call("save_rule", {{"input", rule}})); }

  [[nodiscard]] std::string url(std::string_view target) { return host_->webhook_url(target); }

  [[nodiscard]] std::string file() const { return read_file(home_.data_file()); }
  [[nodiscard]] const Path& scratch_folder() const { return home_.path(); }

  /// A figure of the kernel's summary of the host's memory.
  [[nodiscard]] double megabytes(std::string_view key) const {
    const std::string summary = read_file(fmt::format("/proc/{}/smaps_rollup", host_->pid()));
    const std::string_view kibibytes = split_once(summary, key).second.value();
    return std::stod(std::string(kibibytes)) * 1024 / bytes_per_megabyte;
  }

 private:
  HostHome home_;
  std::optional<HostProcess> host_;
  std::string url_;
};

struct Ingest {
  std::string work;
  std::string payload;
  int saves;
  double limit;
};

void measure(Board& board, const Ingest& ingest) {
  constexpr int rounds = 101;
  std::vector<double> figures;
  std::vector<double> floors;
  for (int round = 0; round < rounds; ++round) {
    figures.push_back(milliseconds_of([&] { board.ingest(ingest.payload); }));
    const std::string bytes = board.file();
    floors.push_back(milliseconds_of([&] {
      for (int n = 0; n < ingest.saves; ++n) bare_atomic_save(board.scratch_folder(), bytes);
    }));
  }
  print({ingest.work, ingest.saves == 1 ? "one atomic save" : fmt::format("{} saves", ingest.saves),
         "ms", median(figures), median(floors), ingest.limit});
}

constexpr auto quiet_payload = R"({"title": "A quiet item", "body": "No rule fires for it."})";

void measure_small_board() {
  Board board(1'000);
  measure(board, {"ingest, no rule, 1,000 tasks", quiet_payload, 1, 2.0});
  // The task, the rule's entry, three steps' entries and two changes of the task.
  measure(board, {"ingest, urgent rule, 1,000 tasks", R"({"title": "urgent"})", 7, 1.5});
}

void measure_large_board() {
  Board board(10'000);
  measure(board, {"ingest, no rule, 10,000 tasks", quiet_payload, 1, 1.5});
  board.remove(board.ingest(quiet_payload));  // Answers with the whole state, as the page gets it.
  print({"orvi-host memory (RSS), 10,000 tasks", "the data file", "MB", board.megabytes("Rss:"),
         static_cast<double>(board.file().size()) / bytes_per_megabyte, 5});
}

void measure_growth() {
  Board board(6);
  const auto churn = [&](int rounds) {
    for (int round = 0; round < rounds; ++round) board.remove(board.ingest(quiet_payload));
    return board.megabytes("Rss:");
  };
  const double warm = churn(500);
  print(
      {"memory after 10,000 creates and deletes", "before them", "MB", churn(10'000), warm, 1.02});
}

/// The resident memory of a new host a while after the work, against what it was before.
void measure_memory_after(const std::string& work, const std::function<void(Board&)>& act) {
  Board board(6);
  const double before = board.megabytes("Rss:");
  act(board);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  print({"memory 3 s after " + work, "before it", "MB", board.megabytes("Rss:"), before, 3});
}

/// About that many bytes of JSON: a list of small records, as a service's reply may be.
std::string records_of_size(std::size_t bytes) {
  std::string text = "[";
  for (int n = 0; text.size() < bytes; ++n) {
    text +=
        fmt::format(R"({{"id": {}, "name": "Item {}", "done": false, "tags": ["a", "b"]}},)", n, n);
  }
  text.back() = ']';
  return text;
}

void measure_large_inputs() {
  std::string empty_objects = "[";
  while (empty_objects.size() < std::size_t{10} * 1024 * 1024 - 3) empty_objects += "{},";
  empty_objects.back() = ']';
  // Neither needs a token, and any web page can send them.
  for (const std::string_view target : {"/ingest/nobody", "/demo/approve"}) {
    measure_memory_after(fmt::format("10 MiB of empty objects to {}", target),
                         [&](Board& board) { post(board.url(target), empty_objects); });
  }

  const HttpPeer service(HttpReply{.body = records_of_size(8'500'000)});
  const Json request = {{"type", "http_request"}, {"request", {{"url", service.url()}}}};
  measure_memory_after("an 8.5 MB reply to a rule's request", [&](Board& board) {
    board.add_rule({{"event", "webhook.received"}, {"actions", Json::array({request})}});
    board.ingest(quiet_payload);
  });
}

}  // namespace
}  // namespace orvi

int main() {
  orvi::measure_small_board();
  orvi::measure_large_board();
  orvi::measure_growth();
  orvi::measure_large_inputs();
}
