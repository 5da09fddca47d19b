// readRows on libxml2: the rows are gathered from the parser's events as they
// come, and no tree is built. Loading builds a node for every element, text
// and attribute and frees them all again, which costs twice what the parser
// itself does.
//
// What the tree builder would check is checked here too: a text that grows
// past libxml2's limit on one text node is refused where the tree builder
// refuses it, in its words. One check goes: a value of xml:id that is not a
// name is not refused (the Windows component never refuses it either).
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xml/list_path.h"
#include "xml/messages.h"
#include "xml/parse_posix.h"
#include "xml/row_walk.h"
#include "xml/xml.h"

namespace tts::xml {

namespace {

using libxml_backend::FileParser;

// An attribute value as the parser hands it over: it keeps an escaped "&" as
// "&#38;", which the tree builder turns back into "&".
void decodeAttribute(const xmlChar* begin, const xmlChar* end, std::string& out) {
  out.assign(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
  if (!std::memchr(begin, '&', static_cast<size_t>(end - begin)))
    return;
  const size_t first = out.find("&#38;");
  if (first == std::string::npos)
    return;
  size_t kept = first;
  for (size_t at = first; at < out.size();) {
    if (out.compare(at, 5, "&#38;") == 0) {
      out[kept++] = '&';
      at += 5;
    } else {
      out[kept++] = out[at++];
    }
  }
  out.resize(kept);
}

bool named(const xmlChar* localname, const xmlChar* uri, const std::string& name) {
  return !uri && std::strcmp(reinterpret_cast<const char*>(localname), name.c_str()) == 0;
}

// A name compared again and again (the rows', the cells', their attribute's).
// The parser hands names over from its dictionary, which keeps each once for
// the whole parse: once a name has matched, the same pointer is the same name
// and needs no comparing.
class Name {
 public:
  explicit Name(std::string name) : name_(std::move(name)) {}
  bool is(const xmlChar* localname, const xmlChar* uri) {
    if (localname == seen_ && !uri)
      return true;
    if (!named(localname, uri, name_))
      return false;
    seen_ = localname;
    return true;
  }

 private:
  std::string name_;
  const xmlChar* seen_ = nullptr;
};

class RowReader {
 public:
  RowReader(FileParser& parser, std::vector<std::vector<PathStep>> steps,
            const std::string& rowName, const std::string& cellName,
            const std::string& attributeName)
      : parser_(parser),
        steps_(std::move(steps)),
        rowName_(rowName),
        cellName_(cellName),
        attributeName_(attributeName),
        walk_(steps_.size(), steps_.front().size()) {
    xmlSAXHandler& sax = *parser.context()->sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &RowReader::startElement;
    sax.endElementNs = &RowReader::endElement;
    // Blanks are text like any other, as the tree keeps them.
    sax.characters = &RowReader::characters;
    sax.ignorableWhitespace = &RowReader::characters;
    sax.cdataBlock = &RowReader::cdata;
    sax.comment = &RowReader::comment;
    sax.processingInstruction = &RowReader::instruction;
    sax.entityDecl = &RowReader::entity;
    parser.context()->_private = this;
  }

  const std::string& rootName() const { return rootName_; }

  std::vector<RowList> read() {
    parser_.parse();
    if (declaresEntities_)
      parser_.fail(reasonOf(Fault::DeclaresEntities));
    if (!rootSeen_)
      parser_.fail(reasonOf(Fault::NoRoot));
    return walk_.takeLists();
  }

 private:
  static RowReader& of(void* ctx) {
    return *static_cast<RowReader*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
  }

  static void startElement(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar* uri,
                           int, const xmlChar**, int attributeCount, int defaultedCount,
                           const xmlChar** attributes) {
    RowReader& r = of(ctx);
    // Named as this back end's loaded document names it: without a prefix.
    if (!r.rootSeen_)
      r.rootName_ = reinterpret_cast<const char*>(localname);
    r.rootSeen_ = true;
    r.textRun_ = 0;
    // Attributes defaulted by the type declaration come last; a selection
    // never sees them.
    const int given = attributeCount - defaultedCount;
    switch (r.walk_.open()) {
      case RowWalk::Place::OnPath:
        r.match(localname, uri, given, attributes);
        break;
      case RowWalk::Place::Row:
        r.walk_.row(r.rowName_.is(localname, uri));
        break;
      case RowWalk::Place::Cell:
        if (r.cellName_.is(localname, uri)) {
          // The tree gives a cell's attribute its declared default when it
          // has none of its own; the parser passes defaults after the others.
          r.startCell(attributeCount, attributes);
        }
        break;
      case RowWalk::Place::Ignored:
        break;
    }
  }

  static void endElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    RowReader& r = of(ctx);
    r.textRun_ = 0;
    r.walk_.close();
  }

  static void characters(void* ctx, const xmlChar* text, int length) {
    RowReader& r = of(ctx);
    // The tree builder gathers a run of text into one node and refuses it
    // past this length (the run's first piece is never checked).
    const auto size = static_cast<size_t>(length);
    if (r.textRun_ > 0 && r.textRun_ + size > XML_MAX_TEXT_LENGTH &&
        !(r.parser_.context()->options & XML_PARSE_HUGE)) {
      r.parser_.refuse(reasonOf(Fault::OutOfMemory));
      return;
    }
    r.textRun_ += size;
    if (r.walk_.inCell())
      r.walk_.appendCellText(reinterpret_cast<const char*>(text), size);
  }

  static void cdata(void* ctx, const xmlChar* text, int length) {
    RowReader& r = of(ctx);
    r.textRun_ = 0;
    if (r.walk_.inCell())
      r.walk_.appendCellText(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
  }

  static void comment(void* ctx, const xmlChar*) { of(ctx).textRun_ = 0; }

  static void instruction(void* ctx, const xmlChar*, const xmlChar*) { of(ctx).textRun_ = 0; }

  static void entity(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    of(ctx).declaresEntities_ = true;
  }

  // Whether the element has attribute `name` in no namespace; its value goes
  // to `value`.
  static bool find(const std::string& name, int count, const xmlChar** attributes,
                   std::string& value) {
    for (int i = 0; i < count; ++i) {
      const xmlChar** attribute = attributes + 5 * i;
      if (named(attribute[0], attribute[2], name)) {
        decodeAttribute(attribute[3], attribute[4], value);
        return true;
      }
    }
    return false;
  }

  // Starts a cell with the value of the cells' attribute, when the element
  // has it: as the parser holds it, unless an escaped "&" needs decoding.
  void startCell(int count, const xmlChar** attributes) {
    for (int i = 0; i < count; ++i) {
      const xmlChar** attribute = attributes + 5 * i;
      if (!attributeName_.is(attribute[0], attribute[2]))
        continue;
      const std::string_view raw(reinterpret_cast<const char*>(attribute[3]),
                                 static_cast<size_t>(attribute[4] - attribute[3]));
      // Most cells name the value the cell before them at their place named.
      if (walk_.startCellAsLast(raw))
        return;
      if (!std::memchr(raw.data(), '&', raw.size())) {
        walk_.startCell(raw);
        return;
      }
      decodeAttribute(attribute[3], attribute[4], scratch_);
      walk_.startCell(std::string_view(scratch_));
      return;
    }
    walk_.startCell(std::nullopt);
  }

  // Which paths still select the open element, at most at the lists' depth.
  void match(const xmlChar* localname, const xmlChar* uri, int count, const xmlChar** attributes) {
    for (size_t i = 0; i < steps_.size(); ++i) {
      const PathStep& step = steps_[i][walk_.depth() - 1];
      bool matches = walk_.parentSelected(i) && named(localname, uri, step.name);
      if (matches && step.attribute) {
        matches = find(*step.attribute, count, attributes, scratch_) && scratch_ == step.value;
      }
      walk_.select(i, matches);
    }
    walk_.selected();
  }

  FileParser& parser_;
  const std::vector<std::vector<PathStep>> steps_;
  Name rowName_;
  Name cellName_;
  Name attributeName_;
  RowWalk walk_;

  bool rootSeen_ = false;
  std::string rootName_;
  bool declaresEntities_ = false;
  size_t textRun_ = 0;
  std::string scratch_;
};

}  // namespace

std::vector<RowList> readRows(const std::string& path, const std::vector<std::string>& listPaths,
                              const std::string& rowName, const std::string& cellName,
                              const std::string& attributeName, std::string* rootName) {
  std::vector<std::vector<PathStep>> steps = stepsOfAll(listPaths);
  if (steps.empty())
    return {};
  FileParser parser(path);
  RowReader reader(parser, std::move(steps), rowName, cellName, attributeName);
  std::vector<RowList> lists = reader.read();
  if (rootName)
    *rootName = reader.rootName();
  return lists;
}

}  // namespace tts::xml
