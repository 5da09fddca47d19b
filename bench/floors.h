// The floors: the least work an export or an import of these files can do,
// measured with bare tools on the same bytes. libxml2 loading the interchange
// document and saving a result document, and plain reads and writes of the
// files. Every write is flushed to disk (fsync) before it counts as done.
//
// libxml2 is linked here directly, whatever XML back end the product uses.
// Every function throws Error when a file cannot be read or written.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tts::bench {

// Parses the document with libxml2 into a tree and frees it: the bare load.
void bareLoad(const std::string& document);

// Parses the document with libxml2's SAX2 interface, fed from the file in
// chunks, with callbacks that do nothing: no tree, no text kept. The least
// any reading of the document costs.
void bareSax(const std::string& document);

// A document held by libxml2, loaded once, to be saved again and again.
class BareDocument {
 public:
  explicit BareDocument(const std::string& path);
  ~BareDocument();
  BareDocument(const BareDocument&) = delete;
  BareDocument& operator=(const BareDocument&) = delete;

  // Saves the tree to `path` in its declared encoding and flushes the file to
  // disk: the bare save of a result. Returns the bytes written.
  uint64_t save(const std::string& path) const;

 private:
  void* doc_;  // xmlDocPtr
};

// Reads the files whole; returns how many bytes they held.
uint64_t rawRead(const std::vector<std::string>& paths);

// Writes each file's bytes to `folder` under its own name, each flushed to
// disk; returns how many bytes were written.
uint64_t rawWrite(const std::string& folder,
                  const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files);

// Flushes a written file to disk.
void flushToDisk(const std::string& path);

}  // namespace tts::bench
