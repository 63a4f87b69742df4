#include "support/test_certificate.h"

#include <cstdlib>

#include "platform/process.h"
#include "support/checks.h"

namespace orvi {

TestCertificate::TestCertificate(const std::string& host) {
  const auto openssl = must(start_process({
      .program = "openssl",
      .arguments = {"req", "-x509", "-newkey", "ed25519", "-noenc", "-subj", "/CN=" + host,
                    "-addext", "subjectAltName=DNS:" + host, "-keyout", file(), "-out", file()},
  }));
  std::string said;
  const auto collect = [&](std::string_view bytes) { said += bytes; };
  if (!must(openssl->wait(collect, collect)).success()) throw std::runtime_error(said);
}

TestCertificate::~TestCertificate() {
  const char* trusted = std::getenv("SSL_CERT_FILE");
  if (trusted && trusted == file()) ::unsetenv("SSL_CERT_FILE");
}

void TestCertificate::trust() const {
  ::setenv("SSL_CERT_FILE", file().c_str(), /*replace=*/1);
}

}  // namespace orvi
