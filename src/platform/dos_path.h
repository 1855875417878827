// Names as an administrator types them, DOS style, mapped onto the Linux file system:
// drive C: is the root "/", "\" and "/" both separate components, names match without
// regard to case (an exact match wins) and trailing spaces of a name are ignored.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Drops trailing spaces, turns "\" into "/" and "C:" into the root or the current
// directory ("C:" alone and "C:name" stay relative, "C:\name" is absolute). False for a
// drive other than C:.
bool NormaliseDosName(std::string_view typed, std::string* name);

// Finds the existing file or directory the typed name means, component by component.
// True with its path when every component exists; false otherwise, with path set to the
// resolved part followed by the remaining components as typed (usable to create a file).
bool ResolveDosPath(std::string_view typed, std::string* path);

// A name against a pattern with "*" and "?", without regard to case; "*.*" matches every
// name, also one without a dot.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

}  // namespace orvane
