/*
 * Has the openssl program write a key and a self-signed certificate into one temporary file, which
 * trust() then names in SSL_CERT_FILE.
 */
#include "support/test_certificate.h"

#include <cstdlib>
#include <stdexcept>

#include "support/processes.h"

namespace orvi {

TestCertificate::TestCertificate(const std::string& host) {
  const Finished openssl = run_to_end({
      .program = "openssl",
      .arguments = {"req", "-x509", "-newkey", "ed25519", "-noenc", "-subj", "/CN=" + host,
                    "-addext", "subjectAltName=DNS:" + host, "-keyout", file(), "-out", file()},
  });
  if (!openssl.status.success()) throw std::runtime_error(openssl.errors);
}

TestCertificate::~TestCertificate() {
  const char* trusted = std::getenv("SSL_CERT_FILE");
  // Clears the variable only while it still names this file, so a certificate trusted later keeps
  // its setting.
  if (trusted && trusted == file()) ::unsetenv("SSL_CERT_FILE");
}

void TestCertificate::trust() const {
  ::setenv("SSL_CERT_FILE", file().c_str(), /*replace=*/1);
}

}  // namespace orvi
