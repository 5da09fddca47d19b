// Elements of the libxml2 back end.
#include <libxml/xpath.h>

#include <functional>
#include <optional>
#include <string_view>

#include "system/error.h"
#include "system/text.h"
#include "xml/backend_posix.h"
#include "xml/characters.h"
#include "xml/messages.h"

namespace tts::xml::libxml_backend {

namespace {

// Reinterprets the string's own buffer as libxml2 characters without copying, so the pointer is
// good only while `s` lives unchanged.
const xmlChar* xml(const std::string& s) {
  return reinterpret_cast<const xmlChar*>(s.c_str());
}

// Copies libxml2's text into a new string; a null pointer gives an empty string.
std::string str(const xmlChar* s) {
  return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// Owns a string that libxml2 allocated.
struct Owned {
  xmlChar* p;
  ~Owned() { xmlFree(p); }
};

// A child name without any XPath syntax, matched without XPath: the relative
// "salida" of every record is the system's hottest selection.
bool isPlainName(const std::string& path) {
  // Only a valid NCName takes the direct child scan; a path with "/", "@", "[", ":" or any other
  // XPath syntax fails the check and goes to XPath.
  return xmlValidateNCName(xml(path), 0) == 0;
}

// Owns an XPath context and its result.
struct XPath {
  xmlXPathContextPtr context = nullptr;
  xmlXPathObjectPtr result = nullptr;
  // The result is freed before the context it was evaluated in.
  ~XPath() {
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
  }
};

// Swallows libxml2's XPath messages; the caller reports a failed evaluation itself.
void ignoreXPathError(void*, xmlErrorPtr) {}

// The view points into libxml2's memory, so it lasts only as long as the node or the copy it came
// from; null gives an empty view.
std::string_view view(const xmlChar* s) {
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// An element of that name in no namespace.
bool isNamed(xmlNodePtr node, const xmlChar* name) {
  // A namespaced element never matches, even with the same local name, so neither "p:salida" nor
  // an element under a default namespace counts.
  return node->type == XML_ELEMENT_NODE && !node->ns && xmlStrEqual(node->name, name);
}

// The element's text content; `copy` keeps it when libxml2 has to gather it.
// A value's one text node, the common case, is read where it lies.
std::string_view textView(xmlNodePtr element, Owned& copy) {
  xmlNodePtr only = element->children;
  if (!only)
    return {};
  // One text or CDATA child is read in place; anything else (several text nodes, entity
  // references, child elements) is gathered below. For example, <a>x<b>y</b></a> gives "xy" in
  // `copy`.
  if (!only->next && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE))
    return view(only->content);
  copy.p = xmlNodeGetContent(element);
  return view(copy.p);
}

// The value of the element's attribute `name` (in no namespace), or nothing
// when it has none; `copy` keeps the value when libxml2 has to gather it. An
// attribute's one text node, the common case, is read where it lies.
std::optional<std::string_view> attributeView(xmlNodePtr element, const std::string& name,
                                              Owned& copy) {
  xmlAttrPtr found = xmlHasNsProp(element, xml(name), nullptr);
  if (!found)
    return std::nullopt;
  // Only an attribute node's children are read in place; any other node that was found, or a value
  // made of several nodes, goes through xmlGetNoNsProp, whose allocation `copy` frees.
  xmlNodePtr only = found->type == XML_ATTRIBUTE_NODE ? found->children : nullptr;
  if (only && !only->next && only->type == XML_TEXT_NODE)
    return view(only->content);
  copy.p = xmlGetNoNsProp(element, xml(name));
  return view(copy.p);
}

}  // namespace

Tree::Tree(xmlDocPtr document) : doc(document) {
  if (doc)
    holder = xmlNewDocNode(doc, nullptr, BAD_CAST "holder", nullptr);
  // A constructor that throws runs no destructor, so the document is freed here before throwing.
  if (!holder) {
    xmlFreeDoc(doc);
    throw Error(documentOutOfMemoryMessage());
  }
}

Tree::~Tree() {
  // The holder is not linked into the document, so freeing the document would not free it; it goes
  // first, while the document it was made in still exists.
  xmlFreeNode(holder);
  xmlFreeDoc(doc);
}

void checkName(const std::string& name, const char* what) {
  // An empty name is refused along with any other name that is not an NCName; `what` names the
  // kind of name in the message.
  if (name.empty() || xmlValidateNCName(xml(name), 0) != 0)
    throw Error(badNameMessage(name, what));
}

namespace {

std::vector<xmlNodePtr> selectElements(xmlDocPtr doc, xmlNodePtr context, const std::string& path,
                                       bool firstOnly) {
  std::vector<xmlNodePtr> found;
  // Fast path: direct children of `context` with that name, in document order, without building an
  // XPath context.
  if (isPlainName(path)) {
    for (xmlNodePtr child = context->children; child; child = child->next) {
      if (isNamed(child, xml(path))) {
        found.push_back(child);
        if (firstOnly)
          break;
      }
    }
    return found;
  }
  XPath xpath;
  xpath.context = xmlXPathNewContext(doc);
  if (!xpath.context)
    throw Error(selectionOutOfMemoryMessage(path));
  // A faulty path is reported by the exception below, not on standard error.
  xpath.context->error = ignoreXPathError;
  // The context node makes relative paths start at `context`.
  xpath.context->node = context;
  xpath.result = xmlXPathEvalExpression(xml(path), xpath.context);
  // A path that does not parse, or one that yields a number, string or boolean (such as
  // "count(x)"), is refused.
  if (!xpath.result || xpath.result->type != XPATH_NODESET)
    throw Error(badSelectionMessage(path));
  xmlNodeSetPtr nodes = xpath.result->nodesetval;
  // An empty node set may come back without a node table.
  const int count = nodes ? nodes->nodeNr : 0;
  for (int i = 0; i < count; ++i) {
    xmlNodePtr node = nodes->nodeTab[i];
    // Attributes, text and other nodes in the set are skipped; only elements are returned, and
    // `firstOnly` stops at the first element, not the first node.
    if (node->type != XML_ELEMENT_NODE)
      continue;
    found.push_back(node);
    if (firstOnly)
      break;
  }
  return found;
}

}  // namespace

std::vector<NodePtr> select(const std::shared_ptr<Tree>& tree, xmlNodePtr context,
                            const std::string& path, bool firstOnly) {
  std::vector<NodePtr> found;
  for (xmlNodePtr element : selectElements(tree->doc, context, path, firstOnly))
    found.push_back(std::make_shared<LibxmlNode>(tree, element));
  return found;
}

void forEachRow(xmlDocPtr doc, const std::string& listPath, const std::string& rowName,
                const std::string& cellName, const std::string& attributeName,
                const std::function<void(const Row&)>& visit) {
  // The document node is the XPath context, so `listPath` is evaluated from the document's root.
  const std::vector<xmlNodePtr> lists =
      selectElements(doc, reinterpret_cast<xmlNodePtr>(doc), listPath, false);
  // One Row is reused, cleared for each row element, and passed to `visit` by reference for the
  // length of that call.
  Row row;
  for (xmlNodePtr list : lists) {
    for (xmlNodePtr element = list->children; element; element = element->next) {
      if (!isNamed(element, xml(rowName)))
        continue;
      row.clear();
      // Rows are direct children of each list, and cells are direct children of a row; other nodes
      // are passed over.
      for (xmlNodePtr cell = element->children; cell; cell = cell->next) {
        if (!isNamed(cell, xml(cellName)))
          continue;
        Owned text{nullptr};
        Owned value{nullptr};
        row.add(textView(cell, text), attributeView(cell, attributeName, value));
      }
      visit(row);
    }
  }
}

std::string LibxmlNode::name() const {
  return str(node_->name);
}

std::vector<NodePtr> LibxmlNode::selectNodes(const std::string& path) const {
  return select(tree_, node_, path, false);
}

NodePtr LibxmlNode::selectSingleNode(const std::string& path) const {
  auto found = select(tree_, node_, path, true);
  // Null when no element matches.
  return found.empty() ? nullptr : found.front();
}

std::string LibxmlNode::text() const {
  Owned copy{nullptr};
  // The text is copied out before `copy` frees any gathered content.
  return std::string(textView(node_, copy));
}

std::optional<std::string> LibxmlNode::attribute(const std::string& name) const {
  Owned copy{nullptr};
  const std::optional<std::string_view> value = attributeView(node_, name, copy);
  // No attribute gives nullopt, which is distinct from an attribute whose value is empty.
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

void LibxmlNode::setAttribute(const std::string& name, const std::string& value) {
  checkName(name, "atributo");
  // Characters XML cannot hold are stripped before the value is stored.
  const std::string kept = withoutNonXmlChars(value, tree_->omitted);
  if (!xmlSetNsProp(node_, nullptr, xml(name), xml(kept)))
    throw Error(attributeNotSetMessage(name, this->name()));
}

void LibxmlNode::setText(const std::string& text) {
  // Child elements are kept rather than freed, so handles to them stay valid.
  while (xmlNodePtr child = node_->children) {
    xmlUnlinkNode(child);
    // Only element children are kept through keepDetached; text, comments and other nodes are
    // freed.
    if (child->type == XML_ELEMENT_NODE) {
      tree_->keepDetached(child);
    } else {
      xmlFreeNode(child);
    }
  }
  const std::string kept = withoutNonXmlChars(text, tree_->omitted);
  // A value that is empty after stripping leaves the element with no children.
  if (kept.empty())
    return;
  xmlNodePtr content = xmlNewDocTextLen(tree_->doc, xml(kept), static_cast<int>(kept.size()));
  if (!content || !xmlAddChild(node_, content))
    throw Error(textNotSetMessage(name()));
}

xmlNodePtr LibxmlNode::own(const NodePtr& child, const char* action) const {
  if (!child)
    throw Error(nullNodeMessage(action));
  auto* other = dynamic_cast<const LibxmlNode*>(child.get());
  // Only a LibxmlNode of this same tree is accepted; a node from another document or another back
  // end is refused.
  if (!other || other->tree_ != tree_) {
    throw Error(otherDocumentMessage(action, child->name()));
  }
  return other->node_;
}

void LibxmlNode::appendChild(const NodePtr& child) {
  xmlNodePtr moved = own(child, "añadir");
  // Walks from this element up through its ancestors, itself included: appending the element to
  // itself or to one of its descendants would make a cycle.
  for (xmlNodePtr up = node_; up; up = up->parent) {
    if (up == moved) {
      throw Error(childNotAddedMessage(str(moved->name), name(), true));
    }
  }
  // The node is unlinked first, so a child of this same element moves to the end.
  xmlUnlinkNode(moved);
  xmlAddChild(node_, moved);
}

void LibxmlNode::removeChild(const NodePtr& child) {
  xmlNodePtr removed = own(child, "quitar");
  // Only a direct child may be removed; a deeper descendant is refused.
  if (removed->parent != node_) {
    throw Error(notAChildMessage(str(removed->name), name()));
  }
  xmlUnlinkNode(removed);
  // Kept instead of freed, so existing handles to the removed node stay valid.
  tree_->keepDetached(removed);
}

}  // namespace tts::xml::libxml_backend
