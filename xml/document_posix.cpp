// The XML document service on libxml2, for every build but Windows.
//
// libxml2 reads the file's bytes in whatever encoding they declare (through
// iconv), checks XML 1.0 and namespace well-formedness, and never reaches
// outside the file: no network, no external DTD, no entity expansion. Its
// default limits on depth and sizes stay in force. Everything the document
// holds is kept as loaded, blanks between elements included, and written back
// unchanged; saving writes the declared encoding, a character it lacks as a
// character reference.
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <malloc.h>

#include <algorithm>
#include <optional>

#include "system/error.h"
#include "system/files.h"
#include "system/text.h"
#include "xml/backend_posix.h"
#include "xml/leave_out_posix.h"
#include "xml/messages.h"
#include "xml/parse_posix.h"

namespace tts::xml {

namespace {

using libxml_backend::ErrorCapture;
using libxml_backend::FirstError;
using libxml_backend::LibxmlNode;
using libxml_backend::Tree;

bool declaresEntities(xmlDocPtr doc) {
  xmlDtdPtr dtd = doc->intSubset;
  return dtd && (dtd->entities || dtd->pentities);
}

// libxml2 writes a carriage return in text as "&#xD;"; the system writes the
// decimal form every reader of interchange documents knows. Only a character
// reference can spell it: a literal "&" is always written "&amp;".
void decimalCarriageReturns(std::vector<uint8_t>& out) {
  const bool little = out.size() >= 2 && out[0] == 0xFF && out[1] == 0xFE;
  const bool big = out.size() >= 2 && out[0] == 0xFE && out[1] == 0xFF;
  const size_t unit = little || big ? 2 : 1;
  auto widen = [&](const std::string& ascii) {
    std::vector<uint8_t> bytes;
    for (char c : ascii) {
      if (big)
        bytes.push_back(0);
      bytes.push_back(static_cast<uint8_t>(c));
      if (little)
        bytes.push_back(0);
    }
    return bytes;
  };
  const std::vector<uint8_t> hex = widen("&#xD;");
  const std::vector<uint8_t> decimal = widen("&#13;");
  auto at = std::search(out.begin(), out.end(), hex.begin(), hex.end());
  while (at != out.end()) {
    if ((at - out.begin()) % unit == 0)
      std::copy(decimal.begin(), decimal.end(), at);
    at = std::search(at + 1, out.end(), hex.begin(), hex.end());
  }
}

int appendBytes(void* context, const char* buffer, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), buffer, buffer + length);
  return length;
}

// A loaded tree is a million small blocks for a large school. glibc keeps
// small freed blocks aside unmerged ("fast bins") and merges them all at the
// next large allocation: after a tree is freed, that one allocation took as
// long as a fifth of an import. Without fast bins each block is merged as it
// is freed, which costs far less in all. Set once, for the whole program.
bool freesTreesWhole() {
#ifdef M_MXFAST
  mallopt(M_MXFAST, 0);
#endif
  return true;
}

class LibxmlDocument final : public Document {
 public:
  LibxmlDocument() : tree_(std::make_shared<Tree>(xmlNewDoc(BAD_CAST "1.0"))) {}

  void load(const std::string& path) override { parse(path, nullptr); }

  bool loadLeavingOut(const std::string& path, const std::string& childName) override {
    return parse(path, &childName);
  }

  std::vector<NodePtr> selectNodes(const std::string& path) const override {
    return libxml_backend::select(tree_, reinterpret_cast<xmlNodePtr>(tree_->doc), path, false);
  }

  void forEachRow(const std::string& listPath, const std::string& rowName,
                  const std::string& cellName, const std::string& attributeName,
                  const std::function<void(const Row&)>& visit) const override {
    libxml_backend::forEachRow(tree_->doc, listPath, rowName, cellName, attributeName, visit);
  }

  NodePtr documentElement() const override {
    xmlNodePtr root = xmlDocGetRootElement(tree_->doc);
    return root ? std::make_shared<LibxmlNode>(tree_, root) : nullptr;
  }

  NodePtr createElement(const std::string& name) override {
    libxml_backend::checkName(name, "elemento");
    xmlNodePtr element = xmlNewDocNode(tree_->doc, nullptr, BAD_CAST name.c_str(), nullptr);
    if (!element)
      throw Error(elementOutOfMemoryMessage(name));
    tree_->keepDetached(element);
    return std::make_shared<LibxmlNode>(tree_, element);
  }

  void save(const std::string& path) const override { files::writeAll(path, serialize(path)); }

  std::vector<uint8_t> serialize(const std::string& path) const override {
    // No formatting: what the document holds is written back as it stands.
    std::vector<uint8_t> out =
        utf8Bom_ ? std::vector<uint8_t>{0xEF, 0xBB, 0xBF} : std::vector<uint8_t>{};
    // A document that declares no encoding is UTF-8, and is saved so.
    const char* declared = reinterpret_cast<const char*>(tree_->doc->encoding);
    const char* encoding = declared ? declared : "UTF-8";
    FirstError error;
    long written = -1;
    {
      ErrorCapture capture(error);
      xmlSaveCtxtPtr saver = xmlSaveToIO(appendBytes, nullptr, &out, encoding, XML_SAVE_AS_XML);
      if (saver) {
        written = xmlSaveDoc(saver, tree_->doc);
        if (xmlSaveClose(saver) < 0)
          written = -1;
      }
    }
    if (written < 0 || error.seen) {
      throw Error(notSavedMessage(path, error.seen && error.code == XML_I18N_CONV_FAILED
                                            ? lackedCharacterReason()
                                            : notEncodableReason()));
    }
    decimalCarriageReturns(out);
    return out;
  }

  size_t omittedCharacters() const override { return tree_->omitted; }

 private:
  // Loads the file, leaving the root's first child element named
  // `*leavingOut` out of the tree when given; says whether there was one.
  bool parse(const std::string& path, const std::string* leavingOut) {
    libxml_backend::FileParser parser(path);
    xmlDocPtr doc = nullptr;
    bool found = false;
    {
      std::optional<libxml_backend::LeaveOut> leaveOut;
      if (leavingOut)
        leaveOut.emplace(parser.context(), *leavingOut);
      doc = parser.parse();
      found = leaveOut && leaveOut->found();
    }
    if (!doc)
      parser.fail(reasonOf(Fault::NotXml));
    // A new tree, so handles into the previous content stay valid.
    auto tree = std::make_shared<Tree>(doc);
    if (declaresEntities(doc))
      parser.fail(reasonOf(Fault::DeclaresEntities));
    if (!xmlDocGetRootElement(doc))
      parser.fail(reasonOf(Fault::NoRoot));
    utf8Bom_ = parser.utf8Bom();
    tree_ = std::move(tree);
    return found;
  }

  std::shared_ptr<Tree> tree_;
  bool utf8Bom_ = false;
};

}  // namespace

std::unique_ptr<Document> createDocument() {
  static const bool tuned = freesTreesWhole();
  (void)tuned;
  return std::make_unique<LibxmlDocument>();
}

}  // namespace tts::xml
