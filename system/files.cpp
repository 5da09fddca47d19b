// The file helpers that are the same on every system: paths taken apart and
// joined, kept copies, new folders, renames and unique folders, over the
// system calls of files_system.h.
#include <cstdio>
#include <cstring>
#include <random>

#include "system/error.h"
#include "system/fault.h"
#include "system/files.h"
#include "system/files_system.h"
#include "system/messages.h"
#include "system/text.h"

namespace tts::files {

namespace {

// True for any character in os::kSeparators, so on Windows a trailing backslash, slash or drive
// colon ends a folder part.
bool endsFolderPart(char c) {
  return std::strchr(os::kSeparators, c) != nullptr;
}

}  // namespace

std::string quotedPath(const std::string& path) {
  return quoted(pathForMessage(path));
}

// An empty folder gives the bare name, and a folder that already ends in a separator gets none
// added. On POSIX, ("data", "x") and ("data/", "x") both give "data/x".
std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty())
    return name;
  if (endsFolderPart(folder.back()))
    return folder + name;
  return folder + os::kSeparator + name;
}

// Keeps everything up to and including the last separator: "a/b/c.txt" gives "a/b/". A path with
// no separator gives an empty string, so namePart() then returns the whole path.
std::string folderPart(const std::string& path) {
  size_t cut = path.find_last_of(os::kSeparators);
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string namePart(const std::string& path) {
  return path.substr(folderPart(path).size());
}

// Tries the hard link first, and copies the file only when addName() reports that the disk has no
// such links.
void keepCopy(const std::string& from, const std::string& to) {
  if (!addName(from, to))
    copyFlushed(from, to);
}

// Counts as one fault step whether the link is made or refused for lack of link support. Any other
// link failure throws, naming both files.
bool addName(const std::string& from, const std::string& to) {
  fault::before("enlazar");
  unsigned long error = 0;
  if (os::link(from, to, error)) {
    fault::after();
    return true;
  }
  if (!os::noLinksHere(error)) {
    throw Error(messages::copyNotSaved(from, to, systemReason(error)));
  }
  fault::after();
  return false;
}

void copyFlushed(const std::string& from, const std::string& to) {
  // A copy under a passing name, flushed, then named.
  const std::string passing = to + "~";
  writeAll(passing, readAll(from));
  syncFile(passing);
  // The rename comes last, after the flush, so a crash at any point leaves `to` absent or whole.
  // Only the passing name can hold part of the file.
  replace(passing, to);
}

std::vector<uint8_t> readAll(const std::string& path) {
  InputFile file(path);
  std::vector<uint8_t> bytes;
  // Reads in 64 KiB pieces. The loop ends when read() returns 0, which happens only at the end of
  // the file.
  uint8_t buffer[65536];
  while (const size_t got = file.read(buffer, sizeof buffer))
    bytes.insert(bytes.end(), buffer, buffer + got);
  return bytes;
}

void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  OutputFile file(path);
  file.write(bytes);
  file.close();
}

void createFolder(const std::string& path) {
  fault::before("crear carpeta");
  unsigned long error = 0;
  if (!os::makeFolder(path, error) && !os::alreadyExists(error))
    throw Error(messages::folderNotCreated(path, systemReason(error)));
  fault::after();
}

void replace(const std::string& from, const std::string& to) {
  fault::before("renombrar");
  unsigned long error = 0;
  if (!os::rename(from, to, true, error)) {
    throw Error(messages::fileNotReplaced(to, from, systemReason(error)));
  }
  fault::after();
}

void moveFolder(const std::string& from, const std::string& to) {
  fault::before("renombrar carpeta");
  unsigned long error = 0;
  if (!os::rename(from, to, false, error)) {
    throw Error(messages::folderNotRenamed(from, to, systemReason(error)));
  }
  fault::after();
}

bool moveFolderQuietly(const std::string& from, const std::string& to) {
  if (fault::failsQuietly())
    return false;
  unsigned long error = 0;
  const bool moved = os::rename(from, to, false, error);
  fault::after();
  return moved;
}

std::string makeUniqueFolder(const std::string& parent, const std::string& prefix) {
  fault::before("crear carpeta");
  std::random_device seed;
  std::mt19937_64 random(seed());
  unsigned long error = 0;
  // The whole search is one fault step. Up to 100 random names are tried, and only a name that
  // already exists leads to another try. Any other failure stops the loop and is reported with
  // that error.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    // Sixteen hexadecimal digits of a 64-bit random number, plus the terminating zero, fill the
    // 17-byte buffer.
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    std::string path = join(parent, prefix + suffix);
    if (os::makeFolder(path, error)) {
      fault::after();
      return path;
    }
    if (!os::alreadyExists(error))
      break;
  }
  throw Error(messages::noFolderIn(parent, systemReason(error)));
}

}  // namespace tts::files
