#include "engine/secret_mask.h"

#include <algorithm>

#include "base/text.h"
#include "json/write.h"

namespace orvi {
namespace {

/// As a URL or a form has it; `space` stands for a space, which a form writes as "+".
std::string percent_encoded(std::string_view text, std::string_view kept, std::string_view space) {
  std::string encoded;
  for (const char c : text) {
    if (is_ascii_alphanumeric(c) || kept.find(c) != std::string_view::npos) {
      encoded += c;
    } else if (c == ' ') {
      encoded += space;
    } else {
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

/// Inside JSON that holds nothing beyond ASCII, as Python writes it unless told otherwise.
std::string ascii_json_escaped(std::string_view text) {
  std::string escaped;
  for (const char16_t unit : to_utf16(text)) {
    switch (unit) {
      case u'"':
        escaped += "\\\"";
        break;
      case u'\\':
        escaped += "\\\\";
        break;
      case u'\n':
        escaped += "\\n";
        break;
      case u'\r':
        escaped += "\\r";
        break;
      case u'\t':
        escaped += "\\t";
        break;
      case u'\b':
        escaped += "\\b";
        break;
      case u'\f':
        escaped += "\\f";
        break;
      default:
        if (unit >= u' ' && unit < 0x7F) {
          escaped += static_cast<char>(unit);
        } else {
          escaped += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
        }
    }
  }
  return escaped;
}

std::vector<std::string> spellings_of(std::string_view secret) {
  const std::string quoted = to_compact(secret);
  std::vector<std::string> spellings{
      std::string(secret),
      to_lower(secret),
      quoted.substr(1, quoted.size() - 2),
      ascii_json_escaped(secret),
      percent_encoded(secret, "-._~", "%20"),
      percent_encoded(secret, "-._~/", "%20"),
      percent_encoded(secret, "-._~", "+"),
  };
  for (const std::string_view line : split(secret, '\n')) spellings.emplace_back(trim(line));
  std::erase(spellings, "");
  return spellings;
}

}  // namespace

void SecretMask::add(std::string_view secret) {
  std::ranges::move(spellings_of(secret), std::back_inserter(spellings_));
}

std::string SecretMask::operator()(std::string_view text) const {
  // All places are marked first, because one secret may overlap another.
  std::vector<bool> hidden(text.size());
  for (const std::string& secret : spellings_) {
    for (auto at = text.find(secret); at != std::string_view::npos;
         at = text.find(secret, at + 1)) {
      std::fill_n(hidden.begin() + static_cast<std::ptrdiff_t>(at), secret.size(), true);
    }
  }
  std::string masked;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!hidden[at]) {
      masked += text[at];
    } else if (at == 0 || !hidden[at - 1]) {
      masked += secret_mask;
    }
  }
  return masked;
}

SecretMask url_password_mask(std::string_view url) {
  const std::string_view rest = split_once(url, "://").second.value_or("");
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::size_t at = authority.rfind('@');
  SecretMask mask;
  if (at == std::string_view::npos) return mask;
  if (const auto password = split_once(authority.substr(0, at), ":").second) mask.add(*password);
  return mask;
}

Json SecretMask::in_value(const Json& value) const {
  if (spellings_.empty()) return value;
  if (value.is_string()) return (*this)(value.get_ref<const std::string&>());
  if (value.is_array()) {
    Json masked = Json::array();
    for (const Json& element : value) masked.push_back(in_value(element));
    return masked;
  }
  if (value.is_object()) {
    Json masked = Json::object();
    for (const auto& [name, member] : value.items()) masked[(*this)(name)] = in_value(member);
    return masked;
  }
  return value;
}

}  // namespace orvi
