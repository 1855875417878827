// The file services of the program on the Linux file system, seen as drive C: the total
// size of the files a name matches (the program's file-exists test), a directory search
// that hands out one name at a time in a name field, and the current drive and directory.
// "Normal files" are regular files (symbolic links followed) whose names do not begin
// with "."; names and patterns are typed DOS style (see dos_path.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr int kDriveC = 2;  // drive numbers: 0 is A, 1 B, 2 C
inline constexpr int kNameFieldLength = 12;
inline constexpr size_t kLongestSizedName = 64;

// Search attribute bits: 0 finds normal files only; these add hidden ("." names) files
// and directories.
inline constexpr int kSearchHidden = 0x02;
inline constexpr int kSearchDirectories = 0x10;

// Sum of the sizes of all normal files matching the name or pattern ("*" and "?" allowed
// in the last component), held at the largest 32-bit size. 0 when none match, when the
// text is empty, or when it is longer than 64 characters.
uint32_t TotalFileSize(std::string_view pattern);

// Starts a directory search for the pattern and puts the first match in the name field.
// The matches come in a stable order: sorted by name without regard to case. The field
// must hold at least 12 characters (else nothing happens and the result is false); after
// each step it holds the name padded with spaces to its length, or all spaces when there
// was no match. A name longer than the field is kept whole: the field grows for it.
// Returns whether a name was found.
bool FindFirstFile(std::string* nameField, std::string_view pattern, int attributeMask);
// The next match of the search in progress, as FindFirstFile.
bool FindNextFile(std::string* nameField);
// Ends the search in progress, if any.
void EndFileSearch();

// The current drive: always C (2).
int CurrentDrive();
// The current directory of a drive (0 the current one, 3 drive C) without the drive and
// without the leading "\", components separated by "\"; empty for the root and for a
// drive that does not exist.
std::string CurrentDirectory(int drive);
// Makes the drive current (0 A, 2 C); only C exists, so nothing changes. False for
// another drive.
bool SelectDrive(int drive);
// Makes the typed directory current. False when it does not exist or cannot be entered.
bool ChangeDirectory(std::string_view path);

}  // namespace orvane
