// Leaves one element out of the tree libxml2 builds while it parses: the
// root's first child element of a name, in no namespace. The parser still
// reads and checks every byte of it (well-formedness, namespaces, encoding,
// errors with their places); only the tree builder never sees it, so it costs
// no memory and no freeing.
#pragma once

#include <libxml/parser.h>

#include <string>

namespace tts::xml::libxml_backend {

class LeaveOut {
 public:
  // Puts itself between the parser `ctxt` and its tree builder until
  // destroyed. One at a time on a thread.
  LeaveOut(xmlParserCtxtPtr ctxt, const std::string& name);
  ~LeaveOut();
  LeaveOut(const LeaveOut&) = delete;
  LeaveOut& operator=(const LeaveOut&) = delete;

  // Whether the element was met (and left out).
  bool found() const { return found_; }

 private:
  friend struct LeaveOutEvents;
  xmlParserCtxtPtr ctxt_;
  xmlSAXHandler builder_;  // the tree builder's own handlers
  std::string name_;
  int depth_ = 0;     // of the element being parsed: the root is 1
  int skipping_ = 0;  // depth inside the part left out; 0 outside it
  bool found_ = false;
  LeaveOut* outer_;
};

}  // namespace tts::xml::libxml_backend
