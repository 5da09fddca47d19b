// File-system helpers for the core, one implementation per platform.
//
// Paths are native narrow strings: the ANSI code page on Windows, UTF-8
// elsewhere. Messages are the system's 8-bit text, so a path that goes into a
// message passes through pathForMessage() first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tts::files {

// A system error code (errno; GetLastError() on Windows) in the user's words,
// as the end of a Spanish message ("no existe", "acceso denegado" ...).
std::string systemReason(unsigned long code);

// The path as 8-bit ANSI text for an error message.
std::string pathForMessage(const std::string& path);

// The path in quotes, as a message names a file or folder.
std::string quotedPath(const std::string& path);

// Joins a folder and a name with the platform's separator (none doubled).
std::string join(const std::string& folder, const std::string& name);

// True when a regular file exists at the path.
bool exists(const std::string& path);

// True when a folder exists at the path.
bool isFolder(const std::string& path);

// The path of the entry called `name` inside `folder`, found whatever the letter
// case of the name on case-sensitive file systems (exact match preferred); the
// plain join when no entry matches. On Windows: always the plain join.
std::string findEntry(const std::string& folder, const std::string& name);

// Deletes a file; a failure is not reported (returns false).
bool removeQuietly(const std::string& path);

// Deletes a file; a file that is not there is no error. Throws Error naming
// the file for any other failure.
void remove(const std::string& path);

// What is at a path, without following a link.
enum class Kind { None, File, Folder, Other };
Kind kindOf(const std::string& path);

// True when both paths name one existing file (two names of it, or names that
// differ only in letter case on a disk that ignores it).
bool sameFile(const std::string& a, const std::string& b);

// Flushes a file's bytes and size to the disk (fsync; FlushFileBuffers).
// Throws Error naming the file.
void syncFile(const std::string& path);

// Flushes a folder's entries to the disk, so that renames and removals in it
// survive a power cut (fsync of the folder; nothing to do on Windows, whose
// moves are written through). Throws Error naming the folder.
void syncFolder(const std::string& path);

// The same, for a step whose failure someone else deals with later (the
// pruning of old copies): false when the folder could not be flushed.
bool syncFolderQuietly(const std::string& path);

// Makes `to` a second name of the file `from` (a hard link), or, where the
// disk has none, a flushed copy of it. `to` must not exist. Throws Error.
void keepCopy(const std::string& from, const std::string& to);
// keepCopy() in its two halves: the second name, false (changing nothing)
// where the disk has no such links; and the flushed copy, written under a
// passing name first so that `to` never holds part of the file.
bool addName(const std::string& from, const std::string& to);
void copyFlushed(const std::string& from, const std::string& to);

// Creates a folder; one that exists already is no error. Throws Error.
void createFolder(const std::string& path);

// Reads a whole file; throws Error naming the file when it cannot be read.
std::vector<uint8_t> readAll(const std::string& path);

// A file read piece by piece from its start, shared with other readers and
// writers. Every failure throws Error naming the file ("No se puede leer el
// archivo ...").
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes into `into`, fewer only at the file's end.
  size_t read(uint8_t* into, size_t size);

 private:
  std::string path_;
  intptr_t handle_;
};

// Writes a whole file, replacing it; throws Error naming the file.
void writeAll(const std::string& path, const std::vector<uint8_t>& bytes);

// A file written piece by piece: created (or emptied) when opened, its bytes
// appended in order. Every failure throws Error naming the file. Closing is
// explicit; a writer destroyed unclosed closes the file without a word (the
// caller is already failing). Flushing to the disk is syncFile's job.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(const uint8_t* bytes, size_t size);
  void write(const std::vector<uint8_t>& bytes) { write(bytes.data(), bytes.size()); }
  void close();

 private:
  std::string path_;
  intptr_t handle_;
  bool open_ = true;
};

// Moves `from` over `to` in one step, replacing `to` when it exists (same
// folder or same volume). Throws Error naming both files.
void replace(const std::string& from, const std::string& to);

// Gives the folder `from` the new name `to` (same volume), which must not
// exist; write-through on Windows. Throws Error naming both folders.
void moveFolder(const std::string& from, const std::string& to);

// moveFolder() without a word: false when the folder keeps its name.
bool moveFolderQuietly(const std::string& from, const std::string& to);

// The path as a full path (a relative one taken from the current folder);
// the path as it is when the current folder cannot be read.
std::string fullPath(const std::string& path);

// Creates a new, empty folder with a unique name starting with `prefix` inside
// `parent`, and returns its path. Throws Error naming the parent folder.
std::string makeUniqueFolder(const std::string& parent, const std::string& prefix);

// Removes a folder and everything in it; failures are not reported.
void removeTreeQuietly(const std::string& path);

// The names of the entries of a folder (files and folders, no "." or ".."),
// in no particular order; empty when the folder cannot be read.
std::vector<std::string> list(const std::string& folder);

// Folder part of a path (up to and including the last separator, or a drive
// colon), and the name part after it.
std::string folderPart(const std::string& path);
std::string namePart(const std::string& path);

}  // namespace tts::files
