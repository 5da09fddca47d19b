// Reading a file with libxml2's parser, one way for every reader of the
// libxml2 back end: the checks made before the parser sees the bytes, the
// parser's options (no network, no external DTD, no entity expansion, its
// default limits), and its first fault in this system's words, naming the
// file and the place. The file is never held whole: its first bytes, as far
// as the checks need (the prolog), then the rest a buffer at a time as the
// parser asks for it.
#pragma once

#include <libxml/parser.h>

#include <cstdint>
#include <string>
#include <vector>

#include "system/files.h"

namespace tts::xml::libxml_backend {

// The first error libxml2 reports, and whether any came.
struct FirstError {
  bool seen = false;
  int code = 0;
  int line = 0;
  int column = 0;
  std::string message;
  std::string detail;  // what the error names, such as an unknown encoding
};

// Sends libxml2's errors on this thread to `first` while it lives.
class ErrorCapture {
 public:
  explicit ErrorCapture(FirstError& first);
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

 private:
  void* oldContext_;
  xmlStructuredErrorFunc oldHandler_;
};

// One file, read and parsed once.
class FileParser {
 public:
  // Opens the file, reads its prolog and refuses, before parsing, what load()
  // refuses without a parser: a blank file, a type declaration that declares
  // entities. Throws Error naming the file.
  explicit FileParser(const std::string& path);
  ~FileParser();
  FileParser(const FileParser&) = delete;
  FileParser& operator=(const FileParser&) = delete;

  // The parser's context, where a reader puts its own event handlers before
  // parse().
  xmlParserCtxtPtr context() const { return ctxt_; }
  // Parses the file, reading it as the parser goes. Returns the tree that the
  // handlers built (the caller frees it), or null when they build none.
  // Throws Error naming the file: when it cannot be read, or at the place of
  // the first fault the parser reported or refuse() recorded.
  xmlDocPtr parse();
  // For a handler during parse(): stops the parser and refuses the file for
  // `reason` at the parser's current place, unless the parser has reported a
  // fault already (that one is refused).
  void refuse(const std::string& reason);
  // Throws Error naming the file, for `reason`, without a place.
  [[noreturn]] void fail(const std::string& reason) const;
  // Whether the file begins with UTF-8's byte-order mark.
  bool utf8Bom() const { return utf8Bom_; }

 private:
  // Hands the parser up to `length` bytes: the ones read before parsing,
  // then the file's; -1 when the file cannot be read.
  static int readBytes(void* context, char* buffer, int length);
  std::string path_;
  files::InputFile file_;
  // The bytes read and not yet handed to the parser: first the ones read
  // before parsing, then the file's, a piece at a time.
  std::vector<uint8_t> head_;
  size_t headTaken_ = 0;
  bool fileEnded_ = false;  // the last piece read was the file's end
  bool utf8Bom_ = false;
  std::string readFailure_;  // why the file could not be read while parsing
  xmlParserCtxtPtr ctxt_ = nullptr;
  FirstError error_;
  bool parsing_ = false;
  // What refuse() recorded.
  bool refused_ = false;
  std::string refusal_;
  int refusalLine_ = 0;
  int refusalColumn_ = 0;
};

}  // namespace tts::xml::libxml_backend
