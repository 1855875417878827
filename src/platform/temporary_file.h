// Temporary files beside the files they will replace, so that a file is replaced whole by a
// rename in its own directory. A temporary is made without a name where the file system
// allows (O_TMPFILE), so a run that dies while writing leaves nothing; it gets a unique
// name ".orvane-PID-XXXXXX" only for the moment before its rename. Its writer holds a lock
// on it for as long as it lives, so that a later run can tell the temporaries of runs that
// have ended (and remove them) from those still being written.
#pragma once

#include <string>

namespace orvane {

inline constexpr char kTemporaryPrefix[] = ".orvane-";

struct TemporaryFile {
  int fd = -1;
  std::string directory;  // "" for the current directory, else ending in "/"
  std::string name;       // the unique name in the directory, while it has one
};

// Opens a new, locked temporary file in the directory with the permission bits 0666 less
// the umask. False (error set) when none can be made there.
bool OpenTemporary(TemporaryFile& file, const std::string& directory, std::string* error);

// Gives the temporary a unique name in its directory at once, for a writer that must open
// it by name (a database library); it keeps the name until it is published or closed.
// False (error set) when it cannot.
bool NameTemporary(TemporaryFile& file, std::string* error);

// Gives the temporary its permission bits, owner and group (as far as the user may) from
// the file it replaces, when that is a regular file.
void TakeAttributesOf(const TemporaryFile& file, const std::string& target);

// Puts the temporary in the place of target by a rename; target itself is replaced, never
// what a symbolic link there points at. False (error set) when it cannot; the temporary
// then has no name any more. The file stays open (and locked) until CloseTemporary.
bool PublishTemporary(TemporaryFile& file, const std::string& target, std::string* error);

// Gives the temporary the name target when nothing has that name yet, so that the file
// appears there whole. False (error set; errno EEXIST when the name was taken) when it
// cannot. The file stays open.
bool LinkTemporary(TemporaryFile& file, const std::string& target, std::string* error);

// Closes the file and removes its name, if it still has one.
void CloseTemporary(TemporaryFile& file);

// Removes the temporaries in the directory that runs which have ended left behind: those
// whose run is gone and whose lock nobody holds.
void RemoveStaleTemporaries(const std::string& directory);

}  // namespace orvane
