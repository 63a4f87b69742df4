#pragma once

#include <string>

#include "support/temp_folder.h"

namespace orvi {

/// A new self-signed certificate for one host name.
class TestCertificate {
 public:
  explicit TestCertificate(const std::string& host);
  ~TestCertificate();

  /// Holds the key as well, as a server needs it.
  [[nodiscard]] std::string file() const { return folder_.path() / "certificate.pem"; }

  /// Has this process trust it, until this object goes. Call while no client is connecting.
  void trust() const;

 private:
  TempFolder folder_;
};

}  // namespace orvi
