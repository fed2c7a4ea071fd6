/*
 * Reads "name = value" lines into a copy of the defaults and stops at the first line that is
 * wrong. Each line loses its comment, then its outer blanks, and is split at the first equals sign
 * before Apply checks and stores the value. Apply returns what is wrong as a phrase, and
 * ParseLoginSettings puts the line number and the name in front of it. A caller gets complete
 * settings or none, never a half-applied set.
 */
#include "talvlogin/login_settings.h"

#include <algorithm>
#include <charconv>

namespace login {
namespace {

// The carriage return is among them so that files with CRLF line ends read the same.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The line without its comment: from a '#' that starts it or follows a blank.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    // "tries = 3 # few" is cut before the '#', while "/opt/a#b" stays whole because no blank
    // stands before it.
    if (line[at] == '#' && (at == 0 || kBlanks.find(line[at - 1]) != std::string_view::npos)) {
      return line.substr(0, at);
    }
  }
  return line;
}

bool PlainPath(std::string_view value) {
  // A relative path would depend on where the login starts.
  if (value.empty() || value.front() != '/') return false;
  return std::none_of(value.begin(), value.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as blanks, and with them any path in UTF-8.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

// The whole value must be digits: from_chars takes no sign for an unsigned type, and stopping
// early, as at the x of "3x", leaves end short. A number too large for the type comes back as an
// error.
std::optional<unsigned> Number(std::string_view value, unsigned lowest, unsigned highest) {
  unsigned number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || error != std::errc{} || end != value.data() + value.size() ||
      number < lowest || number > highest) {
    return std::nullopt;
  }
  return number;
}

// The empty string when it is fine, else what is wrong.
std::string Apply(std::string_view name, std::string_view value, LoginSettings& settings) {
  if (name == "directory" || name == "shell" || name == "record") {
    if (!PlainPath(value)) return "needs an absolute path without blanks";
    (name == "directory" ? settings.directory
     : name == "shell"   ? settings.shell
                         : settings.record) = std::string(value);
    return {};
  }
  if (name == "tries") {
    const std::optional<unsigned> tries = Number(value, 1, 99);
    if (!tries) return "is a number from 1 to 99";
    settings.failures.tries = *tries;
    return {};
  }
  if (name == "lock_out") {
    // The upper limit is one day, the same length at which the doubling of lock-outs stops.
    const std::optional<unsigned> seconds = Number(value, 1, 86'400);
    if (!seconds) return "is a number of seconds from 1 to 86400";
    settings.failures.lock_out_seconds = *seconds;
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
  // Unknown names are errors, so a misspelt setting cannot silently leave the default in force.
  return "is not a setting (directory, shell, strict, tries, lock_out, record)";
}

}  // namespace

std::optional<LoginSettings> ParseLoginSettings(std::string_view text,
                                                const LoginSettings& defaults, std::string& error) {
  // A setting that no line names keeps its default, and when a name is given twice the later line
  // wins.
  LoginSettings settings = defaults;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // At the last line end may be npos, and substr then takes the rest, so a final newline is not
    // needed.
    const std::string_view line = Trimmed(WithoutComment(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before empty and comment lines are skipped, so that the number in a message matches
    // the line in the file.
    ++number;
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos) {
      error = where + "expected name = value";
      return std::nullopt;
    }
    const std::string_view name = Trimmed(line.substr(0, equals));
    // Only the first equals sign splits the line: "shell = /bin/a=b" gives the value /bin/a=b.
    const std::string wrong = Apply(name, Trimmed(line.substr(equals + 1)), settings);
    if (!wrong.empty()) {
      // A line such as "= 5" has an empty name, and the message then says "the name" in its place.
      error = where + std::string(name.empty() ? "the name" : name) + " " + wrong;
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace login
