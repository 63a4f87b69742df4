/*
 * Carries out one HTTP/1.1 exchange on a libcurl easy handle. The constructor sets the options,
 * then `perform` blocks while libcurl calls the static functions; those that take data get the
 * object back through their last argument and note in it the end of the head and the body so far.
 * `perform` builds its result from these notes: without a whole head it fails, and after one it
 * gives the status even if the body failed. libcurl keeps pointers to the object, the URL and the
 * request's body, so none of them may move or go before `perform` returns.
 */
#include "net/http_exchange.h"

#include <curl/curl.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/sockets.h"

namespace orvi {
namespace {

class Transfer {
 public:
  Transfer(const Url& url, const HttpRequest& request) : body_limit_(request.body_limit) {
    set(CURLOPT_CURLU, url.handle());
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    set_connection_options();
    set_callbacks();
    set_method_and_body(request);
    set_headers(request.headers);
  }

  Result<HttpExchange> perform() {
    const CURLcode code = curl_easy_perform(easy_.get());
    if (!has_head_) return fail(describe(code));

    HttpExchange exchange{.response = {.status = status(), .body = std::move(body_)}};
    // A failure after the head, such as a time-out or a body over the limit, spoils only the body:
    // the status and the location still count.
    if (code != CURLE_OK) exchange.response.body = fail(describe(code));
    curl_header* location = nullptr;
    // Index 0 and request -1 pick the first such header of the last response. The handle owns the
    // value, so it is copied.
    if (curl_easy_header(easy_.get(), "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK) {
      exchange.location = location->value;
    }
    return exchange;
  }

 private:
  // `curl_easy_setopt` is variadic and converts nothing, so the value must already have the type
  // that libcurl reads, hence `1L` and the casts.
  template <class Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(easy_.get(), option, value);
  }

  void set_connection_options() {
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_PROXY, "");
    set(CURLOPT_USERAGENT, user_agent);
    set(CURLOPT_NOSIGNAL, 1L);
    // Or a name look-up that hangs would be waited for beyond the time-out.
    set(CURLOPT_QUICK_EXIT, 1L);
    // OpenSSL reads this variable by itself, but libcurl overrides it with its built-in path.
    if (const char* roots = std::getenv("SSL_CERT_FILE")) set(CURLOPT_CAINFO, roots);
  }

  void set_callbacks() {
    set(CURLOPT_ERRORBUFFER, error_.data());
    set(CURLOPT_OPENSOCKETFUNCTION, open_socket);
    set(CURLOPT_HEADERFUNCTION, take_head_line);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, take_body_piece);
    set(CURLOPT_WRITEDATA, this);
  }

  // The custom request changes only the word that is sent. NOBODY is what keeps libcurl from
  // waiting for a body after HEAD, and POSTFIELDS, which libcurl does not copy, is what makes it
  // send one.
  void set_method_and_body(const HttpRequest& request) {
    const std::string& method = request.method;
    set(CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "HEAD") {
      set(CURLOPT_NOBODY, 1L);
    } else if (request.body || method == "POST" || method == "PUT" || method == "PATCH") {
      // Servers refuse these methods without a length, even when there is nothing to send.
      const std::string_view body = request.body ? *request.body : std::string_view("");
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      set(CURLOPT_POSTFIELDS, body.data());
    }
  }

  // To libcurl "Name:" means "leave out your own header of that name", and "Name;" an empty value.
  void set_headers(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
      const bool is_empty = value.find_first_not_of(" \t") == std::string::npos;
      add_header_line(is_empty ? name + ";" : fmt::format("{}: {}", name, value));
    }
    // With a body libcurl would add a form's Content-Type, and for a large one "Expect:
    // 100-continue". Both are left out unless the caller gave them.
    for (const std::string_view name : {"Content-Type", "Expect"}) {
      if (!find_header(headers, name)) add_header_line(fmt::format("{}:", name));
    }
    set(CURLOPT_HTTPHEADER, header_lines_.get());
  }

  void add_header_line(const std::string& line) {
    // The list is released first, because appending returns the same head and `reset` would
    // otherwise free the list it had just stored.
    header_lines_.reset(curl_slist_append(header_lines_.release(), line.c_str()));
  }

  [[nodiscard]] int status() const {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
  }

  [[nodiscard]] std::string describe(CURLcode code) const {
    // Asked first, since libcurl itself would only report a failed write.
    if (is_too_long_) return fmt::format("The response is longer than {} bytes", body_limit_);
    if (code == CURLE_OK) return "The connection closed before a whole response came";
    return to_valid_utf8(error_.front() != '\0' ? error_.data() : curl_easy_strerror(code));
  }

  static curl_socket_t open_socket(void* /*unused*/, curlsocktype /*purpose*/,
                                   curl_sockaddr* address) {
    return open_private_socket(address->family, address->socktype, address->protocol);
  }

  static std::size_t take_head_line(char* data, std::size_t /*one*/, std::size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line(data, size);
    // An empty line ends each head, also that of an interim response such as 100, which is not the
    // answer yet.
    if ((line == "\r\n" || line == "\n") && transfer.status() >= 200) transfer.has_head_ = true;
    return size;
  }

  static std::size_t take_body_piece(char* data, std::size_t /*one*/, std::size_t size,
                                     void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    // The body never outgrows the limit, so the subtraction cannot wrap. With a limit of 10 and 8
    // bytes held, a piece of 2 still fits and one of 3 ends the transfer.
    transfer.is_too_long_ = size > transfer.body_limit_ - transfer.body_.size();
    if (transfer.is_too_long_) return CURL_WRITEFUNC_ERROR;
    transfer.body_.append(data, size);
    return size;
  }

  const std::size_t body_limit_;
  std::string body_;
  bool has_head_ = false;
  bool is_too_long_ = false;
  std::array<char, CURL_ERROR_SIZE> error_{};
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> header_lines_{nullptr, curl_slist_free_all};
  // Declared last, so that it is cleaned up before the header lines and the error buffer that it
  // points to.
  std::unique_ptr<CURL, void (*)(CURL*)> easy_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

Result<HttpExchange> exchange_http(const Url& url, const HttpRequest& request) {
  // Runs once, even when several threads come first together. A failure is remembered and given to
  // every later call.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) return fail(curl_easy_strerror(initialised));
  return Transfer(url, request).perform();
}

}  // namespace orvi
