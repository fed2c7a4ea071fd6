/*
 * Converts path text into the fixed 11-character names that directory entries are compared in, and
 * back into the key text a drive is asked with. ParseDosPath splits a path and passes each
 * component through ToDirectoryName, which relies on FillPart to check, upper-case and cut the
 * characters. Matches and AttributesMatch then decide whether an entry answers a search, while
 * KeyDirectory and KeyLeaf take a finished key apart. Nothing here keeps state between calls.
 */
#include "pc/emulated/dos_name.h"

#include <algorithm>

#include "pc/dos_types.h"

namespace pc {
namespace {

bool IsForbidden(char c) {
  // Unsigned, because where char is signed, bytes from 80h up would be negative and be refused as
  // control characters.
  auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20) return true;
  // The dot is absent because ToDirectoryName splits at it and refuses a second one; '*' and '?'
  // pass as wildcards.
  return std::string_view("\"/\\[]:|<>+=;,").find(c) != std::string_view::npos;
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Fills one part (name or extension) of the directory form.
bool FillPart(std::string_view text, char* out, std::size_t width) {
  std::size_t at = 0;
  for (char c : text) {
    if (IsForbidden(c)) return false;
    if (at == width) continue;  // cut off, but the rest must still be valid
    if (c == '*') {
      std::fill(out + at, out + width, '?');
      at = width;
      continue;
    }
    out[at++] = Upper(c);
  }
  return true;
}

}  // namespace

std::optional<DirectoryName> ToDirectoryName(std::string_view component) {
  DirectoryName name;
  name.fill(' ');
  if (component == "." || component == "..") {
    std::copy(component.begin(), component.end(), name.begin());
    return name;
  }
  std::size_t dot = component.find('.');
  // Without a dot the length is npos, so the base is the whole component.
  std::string_view base = component.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
  if (extension.find('.') != std::string_view::npos) return std::nullopt;
  if (base.empty()) return std::nullopt;
  if (!FillPart(base, name.data(), 8) || !FillPart(extension, name.data() + 8, 3)) {
    return std::nullopt;
  }
  if (name[0] == ' ') return std::nullopt;
  return name;
}

std::string ToDisplayName(const DirectoryName& name) {
  std::string_view all(name.data(), name.size());
  std::string_view base = all.substr(0, 8);
  std::string_view extension = all.substr(8, 3);
  // For an all-blank part find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves the
  // part empty.
  base = base.substr(0, base.find_last_not_of(' ') + 1);
  extension = extension.substr(0, extension.find_last_not_of(' ') + 1);
  std::string display(base);
  if (!extension.empty()) {
    display += '.';
    display += extension;
  }
  return display;
}

bool HasWildcards(const DirectoryName& name) {
  return std::find(name.begin(), name.end(), '?') != name.end();
}

bool Matches(const DirectoryName& pattern, const DirectoryName& name) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

bool AttributesMatch(std::uint8_t entry_attributes, std::uint16_t mask) {
  if (entry_attributes & attr::kVolumeLabel) return (mask & attr::kVolumeLabel) != 0;
  // A search for the label alone finds nothing else.
  if (mask == attr::kVolumeLabel) return false;
  constexpr std::uint8_t kExcluding = attr::kHidden | attr::kSystem | attr::kDirectory;
  // Every excluding bit of the entry must be in the mask: a hidden directory stays out when the
  // mask has only the directory bit.
  return (entry_attributes & kExcluding & ~mask) == 0;
}

std::string DosPath::Directory() const {
  std::string text;
  for (const DirectoryName& part : directories) {
    if (!text.empty()) text += '\\';
    text += ToDisplayName(part);
  }
  return text;
}

std::string DosPath::Full() const {
  std::string directory = Directory();
  std::string leaf = ToDisplayName(name);
  return directory.empty() ? leaf : directory + '\\' + leaf;
}

// The path is complete only when error is kNone; after a failure, directories may hold the
// components handled so far and name is not set.
ParsedPath ParseDosPath(std::string_view text) {
  ParsedPath result;
  if (text.size() >= 2 && text[1] == ':') {
    if (Upper(text[0]) != 'C') {
      result.error = PathError::kInvalidDrive;
      return result;
    }
    text.remove_prefix(2);
  }
  std::vector<std::string_view> parts;
  while (true) {
    std::size_t cut = text.find_first_of("\\/");
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  // A leading separator makes the path absolute; the current directory is the root anyway.
  if (parts.size() > 1 && parts.front().empty()) parts.erase(parts.begin());
  std::string_view leaf = parts.back();
  parts.pop_back();
  for (std::string_view part : parts) {
    std::optional<DirectoryName> name = ToDirectoryName(part);
    if (!name || HasWildcards(*name)) {
      result.error = PathError::kPathNotFound;
      return result;
    }
    std::string display = ToDisplayName(*name);
    if (display == ".") continue;
    if (display == "..") {
      if (result.path.directories.empty()) {
        result.error = PathError::kPathNotFound;
        return result;
      }
      // "A\B\..\C.TXT" drops B here and ends as "A\C.TXT"; going above the root has failed
      // already.
      result.path.directories.pop_back();
      continue;
    }
    result.path.directories.push_back(*name);
  }
  std::optional<DirectoryName> name = ToDirectoryName(leaf);
  if (!name) {
    result.error = PathError::kFileNotFound;
    return result;
  }
  result.path.name = *name;
  return result;
}

// The result points into the key's own characters, so it must not outlive them.
std::string_view KeyDirectory(std::string_view key) {
  const std::size_t cut = key.rfind('\\');
  return cut == std::string_view::npos ? std::string_view() : key.substr(0, cut);
}

std::string_view KeyLeaf(std::string_view key) {
  const std::size_t cut = key.rfind('\\');
  return cut == std::string_view::npos ? key : key.substr(cut + 1);
}

}  // namespace pc
