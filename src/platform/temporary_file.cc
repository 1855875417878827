/*
 * Makes temporary files beside their targets and clears away those that ended runs left behind.
 * OpenTemporary opens a locked file, unnamed where the system allows and otherwise under a unique
 * name. An unnamed file gets a name by linking; PublishTemporary then renames it over the target,
 * and LinkTemporary instead links it to a name nothing has yet. CloseTemporary comes last,
 * removing any name left and releasing the lock. RemoveStaleTemporaries relies on that lock and on
 * the PID in each name.
 */
#include "platform/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace orvane {

namespace {

std::string Where(const std::string& directory) { return directory.empty() ? "." : directory; }

std::string UniqueName() {
  static std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = kTemporaryPrefix + std::to_string(::getpid()) + "-";
  // A name is the prefix, the PID, "-" and six of the 62 letters, as in ".orvane-4711-aZ09kq"; the
  // PID is what RunStillLives reads back.
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

mode_t CreationMode() {
  // The umask can only be read by setting it, so it is set to 0 and put back at once; a mask of
  // 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Links the open file to path: by its name while it has one, else through /proc.
bool LinkOpenFile(const TemporaryFile& file, const std::string& path) {
  if (!file.name.empty()) return ::link((file.directory + file.name).c_str(), path.c_str()) == 0;
  const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
  // An unnamed file is linked through its /proc/self/fd entry, and AT_SYMLINK_FOLLOW makes linkat
  // link the file that entry refers to rather than the entry itself.
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  // Without /proc a privileged caller may still link.
  return errno == ENOENT && ::linkat(file.fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// Links the open unnamed file to a unique name in its directory.
bool GiveName(TemporaryFile& file) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = UniqueName();
    if (LinkOpenFile(file, file.directory + name)) {
      file.name = name;
      return true;
    }
    // Only a taken name is worth another try; after 100 taken names errno stays EEXIST.
    if (errno != EEXIST) return false;
  }
  return false;
}

// Where the file system has no unnamed files: a new file of a unique name.
bool OpenNamed(TemporaryFile& file) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = UniqueName();
    file.fd = ::open((file.directory + name).c_str(),
                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file.fd >= 0) {
      file.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Whether the run that the name ".orvane-PID-..." belongs to still lives. A name without a
// run number says nothing: only the lock decides.
bool RunStillLives(const char* name) {
  const char* digits = name + std::strlen(kTemporaryPrefix);
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  // In ".orvane-4711-aZ09kq" the digits 4711 must end at a '-'; anything else counts as no live
  // run.
  if (end == digits || *end != '-' || pid <= 0) return false;
  // Signal 0 only tests for the process: EPERM means it exists but belongs to another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void RemoveIfStale(int directoryFd, const char* name) {
  if (RunStillLives(name)) return;
  const int fd = ::openat(directoryFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened, named;
  // The lock is free only when no writer holds it. The name is checked again afterwards, so a file
  // put in its place since the open is not removed.
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(directoryFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
    ::unlinkat(directoryFd, name, 0);
  }
  ::close(fd);
}

}  // namespace

bool OpenTemporary(TemporaryFile& file, const std::string& directory, std::string* error) {
  file = TemporaryFile{};
  file.directory = directory;
  file.fd = ::open(Where(directory).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  const bool opened = file.fd >= 0 || ((errno == EOPNOTSUPP || errno == EISDIR ||
                                        errno == EINVAL) && OpenNamed(file));
  if (!opened) {
    *error = std::strerror(errno);
    file.fd = -1;
    return false;
  }
  ::flock(file.fd, LOCK_EX);
  // Between creation and the lock just taken, a named file is already kept from
  // RemoveStaleTemporaries by its live PID; here it is given 0666 less the umask.
  if (!file.name.empty()) ::fchmod(file.fd, CreationMode());
  return true;
}

bool NameTemporary(TemporaryFile& file, std::string* error) {
  if (!file.name.empty() || GiveName(file)) return true;
  *error = std::strerror(errno);
  return false;
}

void TakeAttributesOf(const TemporaryFile& file, const std::string& target) {
  struct stat old;
  if (::lstat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  // Owner and group first: changing them may clear the set-id bits that fchmod then sets.
  if (::fchown(file.fd, old.st_uid, old.st_gid) != 0) {
    // Where the owner may not be changed, the group alone is tried; a uid of -1 leaves the owner
    // as it is.
    [[maybe_unused]] const int ignored = ::fchown(file.fd, static_cast<uid_t>(-1), old.st_gid);
  }
  ::fchmod(file.fd, old.st_mode & 07777);
}

bool PublishTemporary(TemporaryFile& file, const std::string& target, std::string* error) {
  if (file.name.empty() && !GiveName(file)) {
    *error = std::strerror(errno);
    return false;
  }
  if (std::rename((file.directory + file.name).c_str(), target.c_str()) != 0) {
    *error = std::strerror(errno);
    ::unlink((file.directory + file.name).c_str());
    file.name.clear();
    return false;
  }
  // After the rename the name belongs to the target, so it is forgotten lest CloseTemporary unlink
  // it.
  file.name.clear();
  return true;
}

bool LinkTemporary(TemporaryFile& file, const std::string& target, std::string* error) {
  if (LinkOpenFile(file, target)) return true;
  const int reason = errno;
  *error = std::strerror(reason);
  errno = reason;
  return false;
}

void CloseTemporary(TemporaryFile& file) {
  if (!file.name.empty()) ::unlink((file.directory + file.name).c_str());
  file.name.clear();
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
}

void RemoveStaleTemporaries(const std::string& directory) {
  DIR* listing = ::opendir(Where(directory).c_str());
  if (listing == nullptr) return;
  const int directoryFd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (std::strncmp(entry->d_name, kTemporaryPrefix, std::strlen(kTemporaryPrefix)) == 0) {
      RemoveIfStale(directoryFd, entry->d_name);
    }
  }
  ::closedir(listing);
}

}  // namespace orvane
