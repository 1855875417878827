// Checks on typed file and directory names for the data file list.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// False when the name is empty, holds a character from / \ [ ] : | < > + = ; , " or a
// code from 0 to 32 (space included), has no "." and more than 8 characters, has its
// first "." after more than 8 characters, or more than 3 characters after that ".".
// The wildcards "*" and "?" are legal.
bool IsLegalFileName(std::string_view name);

// True when the typed path names an existing directory that can be made current. A path
// longer than 3 characters loses a trailing "\" (in the caller's text). Nothing changes.
bool IsDirectory(std::string* path);

// Makes the drive of the path (when it starts with a letter and ":") and the path itself
// current. False when the directory cannot be made current.
bool ChangeToDirectory(std::string_view path);

}  // namespace orvane
