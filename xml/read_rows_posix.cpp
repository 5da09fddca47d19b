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
#include <string>
#include <vector>

#include "xml/list_path.h"
#include "xml/messages.h"
#include "xml/parse_posix.h"
#include "xml/xml.h"

namespace tts::xml {

namespace {

using libxml_backend::FileParser;

// An attribute value as the parser hands it over: it keeps an escaped "&" as
// "&#38;", which the tree builder turns back into "&".
void decodeAttribute(const xmlChar* begin, const xmlChar* end, std::string& out) {
  out.assign(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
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

class RowReader {
 public:
  RowReader(FileParser& parser, std::vector<std::vector<PathStep>> steps,
            const std::string& rowName, const std::string& cellName,
            const std::string& attributeName)
      : parser_(parser),
        steps_(std::move(steps)),
        listDepth_(steps_.front().size()),
        rowName_(rowName),
        cellName_(cellName),
        attributeName_(attributeName),
        matching_(listDepth_ + 1, std::vector<bool>(steps_.size(), false)),
        lists_(steps_.size()) {
    matching_[0].assign(steps_.size(), true);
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
    return std::move(lists_);
  }

 private:
  static RowReader& of(void* ctx) {
    return *static_cast<RowReader*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
  }

  static void startElement(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar* uri,
                           int, const xmlChar**, int attributeCount, int defaultedCount,
                           const xmlChar** attributes) {
    RowReader& r = of(ctx);
    ++r.depth_;
    // Named as this back end's loaded document names it: without a prefix.
    if (!r.rootSeen_)
      r.rootName_ = reinterpret_cast<const char*>(localname);
    r.rootSeen_ = true;
    r.textRun_ = 0;
    if (r.cellDepth_)
      return;
    // Attributes defaulted by the type declaration come last; a selection
    // never sees them.
    const int given = attributeCount - defaultedCount;
    if (r.depth_ <= r.listDepth_) {
      r.match(localname, uri, given, attributes);
    } else if (r.depth_ == r.listDepth_ + 1) {
      r.inRow_ = r.inList_ && named(localname, uri, r.rowName_);
      r.row_.clear();
    } else if (r.depth_ == r.listDepth_ + 2 && r.inRow_ && named(localname, uri, r.cellName_)) {
      r.cellDepth_ = r.depth_;
      r.cellText_.clear();
      // The tree gives a cell's attribute its declared default when it has
      // none of its own; the parser passes defaults after the others.
      r.cellHasAttribute_ = r.find(r.attributeName_, attributeCount, attributes, r.cellAttribute_);
    }
  }

  static void endElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    RowReader& r = of(ctx);
    r.textRun_ = 0;
    if (r.cellDepth_ == r.depth_) {
      r.cellDepth_ = 0;
      r.row_.add(r.cellText_, r.cellHasAttribute_
                                  ? std::optional<std::string_view>(r.cellAttribute_)
                                  : std::nullopt);
    } else if (r.depth_ == r.listDepth_ + 1 && r.inRow_) {
      r.inRow_ = false;
      for (size_t i = 0; i < r.lists_.size(); ++i) {
        if (r.matching_[r.listDepth_][i])
          r.lists_[i].add(r.row_);
      }
    } else if (r.depth_ == r.listDepth_) {
      r.inList_ = false;
    }
    --r.depth_;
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
    if (r.cellDepth_)
      r.cellText_.append(reinterpret_cast<const char*>(text), size);
  }

  static void cdata(void* ctx, const xmlChar* text, int length) {
    RowReader& r = of(ctx);
    r.textRun_ = 0;
    if (r.cellDepth_)
      r.cellText_.append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
  }

  static void comment(void* ctx, const xmlChar*) { of(ctx).textRun_ = 0; }

  static void instruction(void* ctx, const xmlChar*, const xmlChar*) { of(ctx).textRun_ = 0; }

  static void entity(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    of(ctx).declaresEntities_ = true;
  }

  // Whether the element has attribute `name` in no namespace; its value goes
  // to `value`.
  bool find(const std::string& name, int count, const xmlChar** attributes,
            std::string& value) const {
    for (int i = 0; i < count; ++i) {
      const xmlChar** attribute = attributes + 5 * i;
      if (named(attribute[0], attribute[2], name)) {
        decodeAttribute(attribute[3], attribute[4], value);
        return true;
      }
    }
    return false;
  }

  // Which paths still select the element at depth_ (at most listDepth_).
  void match(const xmlChar* localname, const xmlChar* uri, int count, const xmlChar** attributes) {
    bool any = false;
    for (size_t i = 0; i < steps_.size(); ++i) {
      const PathStep& step = steps_[i][depth_ - 1];
      bool matches = matching_[depth_ - 1][i] && named(localname, uri, step.name);
      if (matches && step.attribute) {
        matches = find(*step.attribute, count, attributes, scratch_) && scratch_ == step.value;
      }
      matching_[depth_][i] = matches;
      if (matches && depth_ == listDepth_)
        lists_[i].setFound();
      any = any || matches;
    }
    if (depth_ == listDepth_)
      inList_ = any;
  }

  FileParser& parser_;
  const std::vector<std::vector<PathStep>> steps_;
  const size_t listDepth_;
  const std::string rowName_;
  const std::string cellName_;
  const std::string attributeName_;
  // matching_[d][i]: path i selects so far the open element at depth d.
  std::vector<std::vector<bool>> matching_;
  std::vector<RowList> lists_;

  size_t depth_ = 0;  // of the open element; the root is 1
  bool rootSeen_ = false;
  std::string rootName_;
  bool declaresEntities_ = false;
  bool inList_ = false;
  bool inRow_ = false;
  size_t cellDepth_ = 0;  // of the open cell; 0 outside one
  size_t textRun_ = 0;
  Row row_;
  std::string cellText_;
  std::string cellAttribute_;
  bool cellHasAttribute_ = false;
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
