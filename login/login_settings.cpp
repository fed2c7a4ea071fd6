#include "login/login_settings.h"

namespace login {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The empty string when it is fine, else what is wrong.
std::string Apply(std::string_view name, std::string_view value, LoginSettings& settings) {
  if (name == "directory" || name == "shell") {
    // A relative path would depend on where the login starts.
    if (value.empty() || value.front() != '/') return "needs an absolute path";
    (name == "directory" ? settings.directory : settings.shell) = std::string(value);
    return {};
  }
  if (name == "strict") {
    if (value == "yes") {
      settings.strict = true;
    } else if (value == "no") {
      settings.strict = false;
    } else {
      return "is yes or no";
    }
    return {};
  }
  return "is not a setting (directory, shell, strict)";
}

}  // namespace

std::optional<LoginSettings> ParseLoginSettings(std::string_view text,
                                                const LoginSettings& defaults, std::string& error) {
  LoginSettings settings = defaults;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos) {
      error = where + "expected name = value";
      return std::nullopt;
    }
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::string wrong = Apply(name, Trimmed(line.substr(equals + 1)), settings);
    if (!wrong.empty()) {
      error = where + std::string(name.empty() ? "the name" : name) + " " + wrong;
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace login
