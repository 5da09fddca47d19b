// Elements of the Windows XML back end.
#include <functional>
#include <optional>
#include <string_view>

#include "system/error.h"
#include "system/text.h"
#include "xml/backend_win.h"
#include "xml/characters.h"
#include "xml/messages.h"

namespace tts::xml::msxml_backend {

namespace {

// Whether the node is an element called `name` (UTF-16) in no namespace.
bool isNamed(IXMLDOMNode* node, const std::wstring& name) {
  DOMNodeType type = NODE_INVALID;
  if (FAILED(node->get_nodeType(&type)) || type != NODE_ELEMENT)
    return false;
  com::Bstr nodeName;
  // The name is compared over the BSTR's stored length. It is the qualified name, so a prefixed
  // element never matches a plain name.
  if (FAILED(node->get_nodeName(nodeName.out())) || !nodeName.get() ||
      std::wstring_view(nodeName.get(), SysStringLen(nodeName.get())) != name)
    return false;
  com::Bstr uri;
  // Only an empty or missing namespace URI counts, which also rules out an unprefixed element
  // under a default namespace.
  return SUCCEEDED(node->get_namespaceURI(uri.out())) &&
         (!uri.get() || SysStringLen(uri.get()) == 0);
}

// The node's first child, or its next sibling, or null past the last.
com::Ptr<IXMLDOMNode> firstChild(IXMLDOMNode* node) {
  com::Ptr<IXMLDOMNode> child;
  // The HRESULT is discarded; only whether a child came back decides the caller's loop.
  node->get_firstChild(child.out());
  return child;
}

com::Ptr<IXMLDOMNode> nextSibling(IXMLDOMNode* node) {
  com::Ptr<IXMLDOMNode> next;
  node->get_nextSibling(next.out());
  return next;
}

std::string textOf(IXMLDOMNode* node) {
  com::Bstr text;
  // get_text gathers the text of the node and all its descendants. A failing HRESULT throws, and
  // the message is built only then.
  com::check(node->get_text(text.out()), [] { return someTextNotReadMessage(); });
  return text.utf8();
}

std::optional<std::string> attributeOf(IXMLDOMNode* node, const std::string& name) {
  com::Ptr<IXMLDOMElement> element;
  // A node that is not an element has no attributes, and gives nullopt.
  if (FAILED(node->QueryInterface(IID_IXMLDOMElement, element.outVoid())))
    return std::nullopt;
  com::Variant value;
  com::Bstr key(name);
  HRESULT hr = element->getAttribute(key.get(), value.out());
  com::check(hr, [&] { return attributeNotReadMessage(name); });
  // S_FALSE with a null variant: the element lacks the attribute.
  if (hr != S_OK || value.get().vt != VT_BSTR)
    return std::nullopt;
  BSTR text = value.get().bstrVal;
  // A null BSTR gives an empty string.
  return utf8FromWide(text, text ? SysStringLen(text) : 0);
}

}  // namespace

void forEachRow(IXMLDOMNode* document, const std::string& listPath, const std::string& rowName,
                const std::string& cellName, const std::string& attributeName,
                const std::function<void(const Row&)>& visit) {
  com::Ptr<IXMLDOMNodeList> lists;
  com::Bstr query(listPath);
  com::check(document->selectNodes(query.get(), lists.out()),
             [&] { return badSelectionMessage(listPath); });
  // The names are converted to UTF-16 once, outside the loops, for isNamed's comparisons.
  const std::wstring row = wideFromUtf8(rowName);
  const std::wstring cell = wideFromUtf8(cellName);
  Row values;
  com::Ptr<IXMLDOMNode> list;
  // The walk ends at the list's end or at the first failure of nextNode.
  while (SUCCEEDED(lists->nextNode(list.out())) && list) {
    for (auto element = firstChild(list.get()); element; element = nextSibling(element.get())) {
      if (!isNamed(element.get(), row))
        continue;
      values.clear();
      for (auto value = firstChild(element.get()); value; value = nextSibling(value.get())) {
        if (!isNamed(value.get(), cell))
          continue;
        const std::optional<std::string> attribute = attributeOf(value.get(), attributeName);
        values.add(textOf(value.get()), attribute);
      }
      visit(values);
    }
  }
}

std::vector<NodePtr> select(IXMLDOMNode* context, const std::string& path, const StatePtr& owner,
                            bool firstOnly) {
  com::Ptr<IXMLDOMNodeList> list;
  com::Bstr query(path);
  com::check(context->selectNodes(query.get(), list.out()),
             [&] { return badSelectionMessage(path); });
  std::vector<NodePtr> found;
  long count = 0;
  // The count is taken once, and items are read by index up to it.
  com::check(list->get_length(&count), [&] { return selectionNotCountedMessage(path); });
  for (long i = 0; i < count; ++i) {
    com::Ptr<IXMLDOMNode> node;
    com::check(list->get_item(i, node.out()), [&] { return selectionNotReadMessage(path); });
    com::Ptr<IXMLDOMElement> element;
    // Nodes that are not elements, such as attributes or text from the path, are skipped;
    // `firstOnly` stops at the first element.
    if (!node || FAILED(node->QueryInterface(IID_IXMLDOMElement, element.outVoid())))
      continue;
    // Every wrapper shares `owner`, which own() later compares to tell whether two nodes belong to
    // the same document.
    found.push_back(std::make_shared<MsxmlNode>(std::move(element), owner));
    if (firstOnly)
      break;
  }
  return found;
}

std::string MsxmlNode::name() const {
  com::Bstr name;
  // The tag name as the component gives it, prefix included.
  com::check(element_->get_tagName(name.out()), [] { return someNameNotReadMessage(); });
  return name.utf8();
}

std::vector<NodePtr> MsxmlNode::selectNodes(const std::string& path) const {
  return select(element_.get(), path, owner_, false);
}

NodePtr MsxmlNode::selectSingleNode(const std::string& path) const {
  auto found = select(element_.get(), path, owner_, true);
  return found.empty() ? nullptr : found.front();
}

std::string MsxmlNode::text() const {
  com::Bstr text;
  com::check(element_->get_text(text.out()), [&] { return textNotReadMessage(name()); });
  return text.utf8();
}

std::optional<std::string> MsxmlNode::attribute(const std::string& name) const {
  return attributeOf(element_.get(), name);
}

void MsxmlNode::setAttribute(const std::string& name, const std::string& value) {
  com::Bstr key(name);
  // Characters XML cannot hold are stripped, and the rest is converted to UTF-16 for the
  // component.
  com::Variant text(wideFromUtf8(withoutNonXmlChars(value, owner_->omitted)));
  com::check(element_->setAttribute(key.get(), text.get()),
             [&] { return attributeNotSetMessage(name, this->name()); });
}

void MsxmlNode::setText(const std::string& text) {
  com::Bstr value(withoutNonXmlChars(text, owner_->omitted));
  // The component's put_text takes the new content in place of the element's children.
  com::check(element_->put_text(value.get()), [&] { return textNotSetMessage(name()); });
}

IXMLDOMElement* MsxmlNode::own(const NodePtr& child, const char* action) const {
  if (!child)
    throw Error(nullNodeMessage(action));
  auto* other = dynamic_cast<const MsxmlNode*>(child.get());
  // Only an MsxmlNode with the same owner is accepted; a wrapper from another document or back end
  // is refused.
  if (!other || other->owner_ != owner_) {
    throw Error(otherDocumentMessage(action, child->name()));
  }
  return other->element_.get();
}

void MsxmlNode::appendChild(const NodePtr& child) {
  IXMLDOMElement* added = own(child, "añadir");
  com::Ptr<IXMLDOMNode> result;
  // The component does the move and its own checks; any failure it reports becomes
  // childNotAddedMessage.
  com::check(element_->appendChild(added, result.out()),
             [&] { return childNotAddedMessage(child->name(), name()); });
}

void MsxmlNode::removeChild(const NodePtr& child) {
  IXMLDOMElement* removed = own(child, "quitar");
  // The component rejects a node that is not a child (its wrappers of one
  // node need not be one COM object, so identity cannot be asked here).
  com::Ptr<IXMLDOMNode> result;
  const HRESULT hr = element_->removeChild(removed, result.out());
  // Its answer to a node that is not a child: the same words as the other
  // back end's, without the component's own.
  if (hr == E_INVALIDARG)
    throw Error(notAChildMessage(child->name(), name()));
  // Any other failure is reported with the same words.
  com::check(hr, [&] { return notAChildMessage(child->name(), name()); });
}

}  // namespace tts::xml::msxml_backend
