/*
 * Gives the baseline costs for the benchmarks: libxml2 loading and saving a tree, a SAX2 pass that
 * keeps nothing, and plain whole-file reads and writes. Each write is forced to disk with fsync.
 * Errors are thrown as Error; bareSax() and flushToDisk() close what they opened before throwing.
 */
#include "bench/floors.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/error.h"
#include "system/files.h"

namespace tts::bench {
namespace {

xmlDocPtr parse(const std::string& path) {
  // Every node of the document kept, blanks included, as the product keeps
  // it; no network; no limit on large texts; short texts inside their nodes
  // (the least memory a whole libxml2 tree takes).
  xmlDocPtr doc =
      xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_COMPACT);
  if (!doc)
    throw Error("libxml2 cannot load " + path);
  return doc;
}

// The SAX2 callbacks of the bare pass: they take what libxml2 hands over and
// keep nothing.
void onStart(void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
             const xmlChar**) {}
void onEnd(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void onCharacters(void*, const xmlChar*, int) {}

}  // namespace

void bareSax(const std::string& document) {
  const int fd = ::open(document.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw Error("cannot open " + document + ": " + std::strerror(errno));
  xmlSAXHandler handler{};
  // XML_SAX2_MAGIC makes libxml2 call the namespace-aware startElementNs and endElementNs.
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = onStart;
  handler.endElementNs = onEnd;
  handler.characters = onCharacters;
  // Ignorable whitespace goes to the same empty callback, so every text is handed over and
  // dropped.
  handler.ignorableWhitespace = onCharacters;
  // A push parser with no first chunk and no file name, so all input comes from the loop below.
  xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
  if (!parser) {
    ::close(fd);
    throw Error("libxml2 cannot start a parser");
  }
  xmlCtxtUseOptions(parser, XML_PARSE_NONET | XML_PARSE_HUGE);
  // The file is read 64 KiB at a time into a buffer on the stack.
  char chunk[64 * 1024];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      ok = false;
      break;
    }
    // At end of file, n == 0 is passed as the terminate flag, so the parser finishes the document
    // before the loop ends.
    if (xmlParseChunk(parser, chunk, static_cast<int>(n), n == 0) != 0) {
      ok = false;
      break;
    }
    if (n == 0)
      break;
  }
  // The context's wellFormed flag must hold as well as each chunk's zero return.
  ok = ok && parser->wellFormed;
  // The parser and the descriptor are both released before any throw.
  xmlFreeParserCtxt(parser);
  ::close(fd);
  if (!ok)
    throw Error("libxml2 cannot parse " + document);
}

void bareLoad(const std::string& document) {
  xmlFreeDoc(parse(document));
}

BareDocument::BareDocument(const std::string& path) : doc_(parse(path)) {}

BareDocument::~BareDocument() {
  // doc_ is a void* so the header needs no libxml2. It is freed once, here, since copying is
  // deleted.
  xmlFreeDoc(static_cast<xmlDocPtr>(doc_));
}

uint64_t BareDocument::save(const std::string& path) const {
  // xmlSaveFile returns the number of bytes written, or -1 on failure.
  const int written = xmlSaveFile(path.c_str(), static_cast<xmlDocPtr>(doc_));
  if (written < 0)
    throw Error("libxml2 cannot save " + path);
  // The count is returned only after the bytes are on disk.
  flushToDisk(path);
  return static_cast<uint64_t>(written);
}

uint64_t rawRead(const std::vector<std::string>& paths) {
  uint64_t bytes = 0;
  // Each file is read whole into memory only to count its bytes.
  for (const std::string& path : paths)
    bytes += files::readAll(path).size();
  return bytes;
}

uint64_t rawWrite(const std::string& folder,
                  const std::vector<std::pair<std::string, std::vector<uint8_t>>>& contents) {
  uint64_t bytes = 0;
  for (const auto& [name, data] : contents) {
    // The name is joined to the folder, and each file is flushed before the next one is written.
    const std::string path = files::join(folder, name);
    files::writeAll(path, data);
    flushToDisk(path);
    bytes += data.size();
  }
  return bytes;
}

void flushToDisk(const std::string& path) {
  // Opening the file read-only is enough to fsync its descriptor.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    // errno is captured before close() can change it.
    const std::string why = std::strerror(errno);
    if (fd >= 0)
      ::close(fd);
    throw Error("cannot flush " + path + ": " + why);
  }
  ::close(fd);
}

}  // namespace tts::bench
