// DOS file names: a path is split into components, each upper-cased into the 11 characters of
// the directory form (8 of name, 3 of extension, space-padded; longer parts are cut off, as DOS
// cuts them). Patterns use the same form with '?' for any character; '*' fills the rest of
// its part with '?'.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

using DirectoryName = std::array<char, 11>;

// The directory form of one component; nullopt for a name that DOS refuses (empty, or with a
// character that no file name can hold).
std::optional<DirectoryName> ToDirectoryName(std::string_view component);
// "NAME.EXT", or "NAME" without an extension: the form a find record and a drive use.
std::string ToDisplayName(const DirectoryName& name);
bool HasWildcards(const DirectoryName& name);
bool Matches(const DirectoryName& pattern, const DirectoryName& name);

// Whether an entry with these attributes is found by a search with this mask: hidden, system
// and directory entries only when the mask has their bit, volume labels only with 08h;
// read-only and archive never keep an entry out.
bool AttributesMatch(std::uint8_t entry_attributes, std::uint16_t mask);

// A parsed path on the one drive (C:). Components are in directory form; ".." has been
// applied. An empty directory list is the root.
struct DosPath {
  std::vector<DirectoryName> directories;
  DirectoryName name;
  // "DIR\SUB" of the directories, "" for the root.
  std::string Directory() const;
  // "DIR\SUB\NAME.EXT": the key a drive knows the entry by.
  std::string Full() const;
};

// The two parts of such a key: "DIR\SUB" ("" in the root) and "NAME.EXT".
std::string_view KeyDirectory(std::string_view key);
std::string_view KeyLeaf(std::string_view key);

enum class PathError { kNone, kInvalidDrive, kPathNotFound, kFileNotFound };

struct ParsedPath {
  PathError error = PathError::kNone;
  DosPath path;
};

// Wildcards are kept in the last component only (for a search); anywhere else they make the
// directory part invalid.
ParsedPath ParseDosPath(std::string_view text);

}  // namespace pc
