/*
 * Hooks libxml2's SAX2 callbacks so that one child of the root is parsed but never reaches the
 * tree builder. The constructor copies the parser's handlers into builder_, points eight of them
 * at LeaveOutEvents and makes itself the thread's current LeaveOut. The destructor puts the copied
 * handlers back and restores the previous current one. Each event looks up that pointer: depth_
 * follows element nesting, and once the element is met, skipping_ counts levels inside it so that
 * all its events are dropped up to its end tag.
 */
#include "xml/leave_out_posix.h"

namespace tts::xml::libxml_backend {

namespace {

// The callbacks get only the parser context, so they reach their LeaveOut through this per-thread
// pointer, which outer_ chains back to any earlier one.
thread_local LeaveOut* current = nullptr;

}  // namespace

// The parser's events: inside the part left out they end here, elsewhere they
// go on to the tree builder.
struct LeaveOutEvents {
  static void startElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                           const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                           int attributeCount, int defaultedCount, const xmlChar** attributes) {
    LeaveOut& l = *current;
    ++l.depth_;
    // Inside the left-out part, a start tag only deepens the count.
    if (l.skipping_) {
      ++l.skipping_;
      return;
    }
    // Depth 2 is a direct child of the root; found_ lets only the first match be left out, so
    // later elements of that name reach the builder.
    if (l.depth_ == 2 && !l.found_ && !uri &&
        xmlStrEqual(localname, reinterpret_cast<const xmlChar*>(l.name_.c_str()))) {
      l.found_ = true;
      l.skipping_ = 1;
      return;
    }
    l.builder_.startElementNs(ctx, localname, prefix, uri, namespaceCount, namespaces,
                              attributeCount, defaultedCount, attributes);
  }

  static void endElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                         const xmlChar* uri) {
    LeaveOut& l = *current;
    --l.depth_;
    // The count falls to 0 at the left-out element's own end tag, so that tag is dropped too.
    if (l.skipping_) {
      --l.skipping_;
      return;
    }
    l.builder_.endElementNs(ctx, localname, prefix, uri);
  }

  static void characters(void* ctx, const xmlChar* text, int length) {
    if (!current->skipping_)
      current->builder_.characters(ctx, text, length);
  }

  static void blanks(void* ctx, const xmlChar* text, int length) {
    if (!current->skipping_)
      current->builder_.ignorableWhitespace(ctx, text, length);
  }

  static void cdata(void* ctx, const xmlChar* text, int length) {
    if (!current->skipping_)
      current->builder_.cdataBlock(ctx, text, length);
  }

  static void comment(void* ctx, const xmlChar* text) {
    if (!current->skipping_)
      current->builder_.comment(ctx, text);
  }

  static void instruction(void* ctx, const xmlChar* target, const xmlChar* data) {
    if (!current->skipping_)
      current->builder_.processingInstruction(ctx, target, data);
  }

  static void reference(void* ctx, const xmlChar* name) {
    if (!current->skipping_)
      current->builder_.reference(ctx, name);
  }
};

// builder_ copies the handler struct before its fields are overwritten, so the builder's own
// functions stay callable.
LeaveOut::LeaveOut(xmlParserCtxtPtr ctxt, const std::string& name)
    : ctxt_(ctxt), builder_(*ctxt->sax), name_(name), outer_(current) {
  xmlSAXHandler& sax = *ctxt->sax;
  sax.startElementNs = LeaveOutEvents::startElement;
  sax.endElementNs = LeaveOutEvents::endElement;
  sax.characters = LeaveOutEvents::characters;
  sax.ignorableWhitespace = LeaveOutEvents::blanks;
  sax.cdataBlock = LeaveOutEvents::cdata;
  sax.comment = LeaveOutEvents::comment;
  sax.processingInstruction = LeaveOutEvents::instruction;
  sax.reference = LeaveOutEvents::reference;
  current = this;
}

LeaveOut::~LeaveOut() {
  *ctxt_->sax = builder_;
  current = outer_;
}

}  // namespace tts::xml::libxml_backend
