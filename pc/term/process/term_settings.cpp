/*
 * Turns four environment variables into one settings structure. Each text goes through a parser
 * that gives nothing when it cannot accept it; the field then stays at or returns to its default
 * and a line is added to the warnings, so a bad value does not stop the start.
 */
#include "pc/term/process/term_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>

#include "pc/emulated/display/adapter_names.h"

namespace pc {
namespace {

// Accepts digits alone: from_chars skips no space and takes no sign for an unsigned type, and the
// test of the end refuses "6x". The length limit counts leading zeros, so "0006" is refused too.
std::optional<unsigned> Number(std::string_view digits, unsigned limit) {
  unsigned value = 0;
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size() || value > limit) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::vector<std::string>> ParseAdapters(std::string_view text) {
  std::vector<const display::AdapterName*> models;
  // Each turn looks up the piece up to the next plus: for "vga+mda" the pieces start at 0 and 4,
  // and the second, with no plus after it, ends the loop.
  for (std::size_t at = 0;;) {
    const std::size_t plus = text.find('+', at);
    const display::AdapterName* model = display::FindAdapterName(
        text.substr(at, plus == std::string_view::npos ? plus : plus - at));
    if (model == nullptr) return std::nullopt;
    models.push_back(model);
    if (plus == std::string_view::npos) break;
    at = plus + 1;
  }
  if (models.size() > 2 || (models.size() == 2 && models[0]->display == models[1]->display)) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const display::AdapterName* model : models) names.emplace_back(model->name);
  return names;
}

std::optional<DosVersion> ParseDosVersion(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view minor_text = text.substr(dot + 1);
  // Number alone would let three digits through: "022" is 22, within the limit of 99.
  if (minor_text.size() > 2) return std::nullopt;
  std::optional<unsigned> major = Number(text.substr(0, dot), 255);
  std::optional<unsigned> minor = Number(minor_text, 99);
  if (!major || !minor) return std::nullopt;
  // A single minor digit is tenths: 3.3 is 3.30.
  if (minor_text.size() == 1) *minor *= 10;
  return DosVersion{static_cast<std::uint8_t>(*major), static_cast<std::uint8_t>(*minor)};
}

std::optional<int> ParseReportDescriptor(std::string_view text) {
  std::optional<unsigned> number = Number(text, 999);
  struct stat status {};
  // The range comes first, then fstat settles the rest: it fails for a descriptor that is not
  // open, and the mode tells a socket from other files.
  if (!number || *number <= STDERR_FILENO || fstat(static_cast<int>(*number), &status) != 0 ||
      !S_ISSOCK(status.st_mode)) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

TermSettings TermSettingsFromEnvironment(std::string& warnings) {
  TermSettings settings;
  if (const char* version = std::getenv("TALV_DOS_VERSION")) {
    if (std::optional<DosVersion> parsed = ParseDosVersion(version)) {
      settings.dos_version = *parsed;
    } else {
      warnings += "TALV_DOS_VERSION=\"";
      warnings += version;
      warnings += "\" is not a DOS version like 6.22; using 6.22\n";
    }
  }
  if (const char* adapter = std::getenv("TALV_ADAPTER")) {
    if (std::optional<std::vector<std::string>> parsed = ParseAdapters(adapter)) {
      settings.adapters = *parsed;
    } else {
      warnings += "TALV_ADAPTER=\"";
      warnings += adapter;
      warnings += "\" is not an adapter like vga or a pair like vga+mda; using vga\n";
    }
  }
  // Set but empty counts as unset here and for the descriptor below, without a warning. An empty
  // version does bring one, as it has no dot.
  if (const char* graphics = std::getenv("TALV_GRAPHICS"); graphics != nullptr && *graphics) {
    settings.graphics = ParseGraphicsKind(graphics);
    if (!settings.graphics) {
      warnings += "TALV_GRAPHICS=\"";
      warnings += graphics;
      warnings += "\" is not symbols, sixels or kitty; the terminal decides\n";
    }
  }
  if (const char* report = std::getenv("TALV_REPORT_FD"); report != nullptr && *report) {
    settings.report_descriptor = ParseReportDescriptor(report);
    if (!settings.report_descriptor) {
      warnings += "TALV_REPORT_FD=\"";
      warnings += report;
      warnings += "\" is not the number of an open socket; nothing is reported\n";
    }
  }
  return settings;
}

}  // namespace pc
