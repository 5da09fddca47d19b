// The XML document service: one interface, two back ends.
//
// Windows builds use the platform's XML component ("Microsoft.XMLDOM") through
// COM; every other build uses libxml2. Names and texts pass as UTF-8; paths are
// native narrow strings (see files.h). Paths for selection are the subset the
// system uses: child steps from the root, one attribute-equality test, and a
// relative child name ("salida", "SALIDAS").
//
// Every failure throws tts::Error with a Spanish message (naming the file for
// load and save). A selection that finds nothing is no failure.
//
// Loading accepts only well-formed XML 1.0 (with namespaces) and never reaches
// outside the file; a document whose DTD declares entities is refused. A file
// is saved as well-formed XML 1.0 in the encoding it declared, with its prolog
// and with what it held written back unchanged; a character that encoding
// lacks is written as a character reference, a carriage return in text as
// "&#13;". A character XML 1.0 cannot hold (a C0 control other than tab, line
// feed and carriage return) is left out of any text or attribute value set on
// the document, and counted (omittedCharacters).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xml/row.h"

namespace tts::xml {

class Node;
using NodePtr = std::shared_ptr<Node>;

// An element of a document. Handles stay valid while their document lives.
class Node {
 public:
  virtual ~Node() = default;

  // The element's name.
  virtual std::string name() const = 0;
  // Matching nodes, in document order, for a path relative to this element.
  virtual std::vector<NodePtr> selectNodes(const std::string& path) const = 0;
  // The first matching node, or null.
  virtual NodePtr selectSingleNode(const std::string& path) const = 0;
  // Text content: all text inside the element, nested elements' included, in
  // document order.
  virtual std::string text() const = 0;
  // The attribute's value, or nothing when the element lacks it.
  virtual std::optional<std::string> attribute(const std::string& name) const = 0;

  // Sets (adds or replaces) an attribute.
  virtual void setAttribute(const std::string& name, const std::string& value) = 0;
  // Replaces the element's content by this text (escaped on saving); an empty
  // text leaves the element without content.
  virtual void setText(const std::string& text) = 0;
  // Appends a node created by the same document as the last child.
  virtual void appendChild(const NodePtr& child) = 0;
  // Removes a child; throws Error when `child` is null or not a child.
  virtual void removeChild(const NodePtr& child) = 0;
};

class Document {
 public:
  virtual ~Document() = default;

  // Loads the file, replacing the content. Throws Error naming the file when
  // it is missing or unreadable, declares an encoding the system does not read,
  // is not well-formed, or has no root element.
  virtual void load(const std::string& path) = 0;
  // Loads the file as load() does, then takes the root's first child element
  // named `childName` (in no namespace) out of the tree, as removeChild
  // would; says whether the root had one. The whole file is checked as load()
  // checks it; the libxml2 back end never builds the part it takes out.
  virtual bool loadLeavingOut(const std::string& path, const std::string& childName) = 0;
  // Matching nodes, in document order, for an absolute path.
  virtual std::vector<NodePtr> selectNodes(const std::string& path) const = 0;
  // Walks a list of rows without a handle per element: for each element that
  // the absolute path `listPath` selects, in document order, each of its
  // child elements named `rowName` goes to `visit` as the Row of its own
  // child elements named `cellName`, each with its text content (as
  // Node::text gives it) and its attribute `attributeName`. The names match
  // elements and attributes in no namespace. Throws Error for a path that is
  // no valid selection, and lets through what `visit` throws.
  virtual void forEachRow(const std::string& listPath, const std::string& rowName,
                          const std::string& cellName, const std::string& attributeName,
                          const std::function<void(const Row&)>& visit) const = 0;
  // The root element, or null for an empty document.
  virtual NodePtr documentElement() const = 0;
  // A new element outside the tree.
  virtual NodePtr createElement(const std::string& name) = 0;
  // Writes the whole document to the file, replacing it, in the encoding that
  // the document declares (UTF-8 when it declares none). Throws Error naming
  // the file.
  virtual void save(const std::string& path) const = 0;
  // The bytes save() writes, without writing them; `path` only names the file
  // in the message of the Error thrown.
  virtual std::vector<uint8_t> serialize(const std::string& path) const = 0;
  // How many characters setText and setAttribute have left out of the values
  // given them, since the document was created or last loaded, because XML
  // 1.0 cannot hold them.
  virtual size_t omittedCharacters() const = 0;
};

// The rows of lists of a document file, without the document: for each path
// of `listPaths`, what forEachRow(path, rowName, cellName, attributeName)
// gives on the loaded document, in the same order. The file is checked as
// load() checks it and refused in the same words. A path here is a chain of
// child steps from the root, each a name with at most one attribute-equality
// test (/A/B[@c="v"]), and all paths have the same number of steps; any other
// path throws Error. Both back ends keep the rows as their parser meets them
// and never build the document (on Windows the component's SAX reader; a
// document it stops on, or one with a type declaration, is loaded, walked and
// let go, so the refusal is the load's in its words). Each list says whether its path selected an
// element (RowList::found); `rootName`, when given, receives the root element's name as the loaded
// document's documentElement() names it.
std::vector<RowList> readRows(const std::string& path, const std::vector<std::string>& listPaths,
                              const std::string& rowName, const std::string& cellName,
                              const std::string& attributeName, std::string* rootName = nullptr);

// A new, empty document of this build's back end. On Windows this first
// initialises COM on the calling thread (apartment-threaded) unless the thread
// has done so already.
std::unique_ptr<Document> createDocument();

}  // namespace tts::xml
