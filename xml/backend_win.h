// The Windows XML back end's element: an IXMLDOMElement of the platform's XML
// component ("Microsoft.XMLDOM"), reached through COM.
#pragma once

#include <windows.h>

#include <msxml2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xml/com_win.h"
#include "xml/xml.h"

namespace tts::xml::msxml_backend {

// What the elements of one document share; its address tells documents apart.
struct DocumentState {
  // Characters left out of texts and attribute values (see characters.h).
  size_t omitted = 0;
};
using StatePtr = std::shared_ptr<DocumentState>;

class MsxmlNode final : public Node {
 public:
  // `owner` is the state of the document that created the element.
  MsxmlNode(com::Ptr<IXMLDOMElement> element, StatePtr owner)
      : element_(std::move(element)), owner_(owner) {}

  std::string name() const override;
  std::vector<NodePtr> selectNodes(const std::string& path) const override;
  NodePtr selectSingleNode(const std::string& path) const override;
  std::string text() const override;
  std::optional<std::string> attribute(const std::string& name) const override;
  void setAttribute(const std::string& name, const std::string& value) override;
  void setText(const std::string& text) override;
  void appendChild(const NodePtr& child) override;
  void removeChild(const NodePtr& child) override;

 private:
  // The argument's element; throws Error for null or another document's node.
  IXMLDOMElement* own(const NodePtr& child, const char* action) const;
  com::Ptr<IXMLDOMElement> element_;
  StatePtr owner_;
};

// Document::forEachRow over the document `document`.
void forEachRow(IXMLDOMNode* document, const std::string& listPath, const std::string& rowName,
                const std::string& cellName, const std::string& attributeName,
                const std::function<void(const Row&)>& visit);

// Element nodes matching `path` from `context`, in document order. Throws
// Error for a path the component rejects.
std::vector<NodePtr> select(IXMLDOMNode* context, const std::string& path, const StatePtr& owner,
                            bool firstOnly);

// The text of the file as load() hands it to the component (UTF-8, its
// declaration naming no encoding), after the checks load() makes before the
// component sees a file; throws Error as load() does for what they refuse.
std::string decodedText(const std::string& path);

// readRows by loading the file into a document and walking it: the same
// refusals, in the same words, as load().
std::vector<RowList> readRowsByLoading(const std::string& path,
                                       const std::vector<std::string>& listPaths,
                                       const std::string& rowName, const std::string& cellName,
                                       const std::string& attributeName, std::string* rootName);

}  // namespace tts::xml::msxml_backend
