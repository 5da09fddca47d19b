// The libxml2 back end's inner parts, shared by its node and document.
//
// One loaded tree is one xmlDoc. Elements created and not yet appended, and
// elements removed or displaced by setText, are kept (not freed) until the
// tree goes, so a handle to them never dangles: they are children of a holder
// element that belongs to no tree, which the tree frees with itself.
#pragma once

#include <libxml/tree.h>

#include <functional>
#include <memory>
#include <string>

#include "xml/xml.h"

namespace tts::xml::libxml_backend {

// One tree; nodes share it, so no handle outlives its memory.
struct Tree {
  // Takes the document (freed with the tree); throws Error when it or the
  // holder cannot be made.
  explicit Tree(xmlDocPtr document);
  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // Keeps an unlinked node outside the document until the tree goes.
  void keepDetached(xmlNodePtr node) { xmlAddChild(holder, node); }

  xmlDocPtr doc;
  xmlNodePtr holder = nullptr;
  // Characters left out of texts and attribute values (see characters.h).
  size_t omitted = 0;
};

class LibxmlNode final : public Node {
 public:
  LibxmlNode(std::shared_ptr<Tree> tree, xmlNodePtr node) : tree_(std::move(tree)), node_(node) {}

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
  // The argument as a node of this tree; throws Error for null or another tree.
  xmlNodePtr own(const NodePtr& child, const char* action) const;
  std::shared_ptr<Tree> tree_;
  xmlNodePtr node_;
};

// Element nodes matching `path` from `context` (an element or the document
// node), in document order. A plain child name is matched directly; anything
// else goes through XPath. Throws Error for a path that is no valid selection.
std::vector<NodePtr> select(const std::shared_ptr<Tree>& tree, xmlNodePtr context,
                            const std::string& path, bool firstOnly);

// Document::forEachRow over the tree of `doc`.
void forEachRow(xmlDocPtr doc, const std::string& listPath, const std::string& rowName,
                const std::string& cellName, const std::string& attributeName,
                const std::function<void(const Row&)>& visit);

// Throws Error unless `name` is a well-formed XML name without a prefix.
void checkName(const std::string& name, const char* what);

}  // namespace tts::xml::libxml_backend
