#pragma once
// The XML service: parse a bounded text, select nodes by path, read attributes and
// inner text. Library-free; the parser lives in engine/backends/pugixml/.
//
//   auto doc = services().xml->parse(download->text(), download->url());
//   if (!doc) return log(doc.error().message);  // "xml: ADDRESS: REASON"
//   for (const XmlNode& game : (*doc)->select("games/game"))
//     auto id = game.attribute("id");        // std::optional<std::string>
//
// Contents
//   XmlLimits    the bounds every parse enforces
//   XmlNode      a light handle to one element of a parsed document
//   XmlDocument  a parsed document (shared; nodes keep it alive)
//   XmlService   parses texts
//
// Paths are XPath 1.0 expressions ("games/game", "/games/count", "//count"), relative
// to the node they are asked of; only element nodes are returned, in document order.
// No DTD is processed: entities other than the five predefined ones and numeric
// character references are never expanded, so "billion laughs" texts stay small.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class XmlDocument;

/// Bounds on what a parse accepts. A text over either limit is refused whole.
struct XmlLimits {
  std::size_t maxBytes = 1u << 20;  ///< size of the text, bytes
  int maxDepth = 64;                ///< nesting of elements, the root element is depth 1
};

/// One element of a document. Cheap to copy; keeps its document alive. A default or
/// not-found node is empty: every query on it answers empty. Main thread or any
/// single thread at a time (a document is not locked).
class XmlNode {
 public:
  XmlNode() = default;
  XmlNode(std::shared_ptr<const XmlDocument> doc, std::uintptr_t id)
      : doc_(std::move(doc)), id_(doc_ ? id : 0) {}

  /// True when this refers to an element.
  bool valid() const { return id_ != 0; }
  explicit operator bool() const { return valid(); }
  /// The element's name ("game"), empty for an empty node.
  std::string name() const;
  /// The attribute's value; nothing when the element has no such attribute.
  /// Names compare exactly, case included.
  std::optional<std::string> attribute(std::string_view name) const;
  /// The text of the element and its descendants, concatenated in document order.
  std::string text() const;
  /// The first child element called `name`, or an empty node.
  XmlNode child(std::string_view name) const;
  /// Every child element, or every one called `name` when it is not empty.
  std::vector<XmlNode> children(std::string_view name = {}) const;
  /// The elements that `path` selects from this one (see the header comment). A path
  /// the engine cannot read logs one line and selects nothing.
  std::vector<XmlNode> select(std::string_view path) const;

 private:
  std::shared_ptr<const XmlDocument> doc_;
  std::uintptr_t id_ = 0;  // the backend's own element reference; 0 = empty
};

/// A parsed document. Backends implement it; callers use root() and select().
class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
 public:
  virtual ~XmlDocument() = default;

  /// The root element.
  XmlNode root() const { return XmlNode(shared_from_this(), rootId()); }
  /// Selects from the document itself: "games/game" starts at the root element's name.
  std::vector<XmlNode> select(std::string_view path) const { return selectFrom(0, path); }

  // --- for backends and XmlNode: element ids are the backend's own, 0 is "none",
  // and selectFrom with id 0 starts at the document node.
  virtual std::uintptr_t rootId() const = 0;
  virtual std::string nameOf(std::uintptr_t id) const = 0;
  virtual std::optional<std::string> attributeOf(std::uintptr_t id,
                                                 std::string_view name) const = 0;
  virtual std::string textOf(std::uintptr_t id) const = 0;
  virtual std::vector<std::uintptr_t> childrenOf(std::uintptr_t id,
                                                 std::string_view name) const = 0;
  virtual std::vector<XmlNode> selectFrom(std::uintptr_t id, std::string_view path) const = 0;
};

/// Parses XML texts.
class XmlService {
 public:
  virtual ~XmlService() = default;

  /// Parses `text` (UTF-8 or with a byte-order mark) into a document (never null).
  /// `source` names it (an address, a file name). Fails with one line "xml: SOURCE:
  /// REASON", the reason being "not well-formed at offset 17 (line 2, column 5): ...",
  /// "too large (over N bytes)" or "nested deeper than N elements". Does not log: the
  /// caller does. Any thread.
  virtual Result<std::shared_ptr<const XmlDocument>> parse(std::string_view text,
                                                           std::string_view source) const = 0;
  /// The bounds this service enforces.
  virtual XmlLimits limits() const = 0;
};

// XmlNode forwards to its document; inline so that the interface needs no library.
inline std::string XmlNode::name() const { return valid() ? doc_->nameOf(id_) : std::string(); }
inline std::optional<std::string> XmlNode::attribute(std::string_view name) const {
  return valid() ? doc_->attributeOf(id_, name) : std::nullopt;
}
inline std::string XmlNode::text() const { return valid() ? doc_->textOf(id_) : std::string(); }
inline std::vector<XmlNode> XmlNode::children(std::string_view name) const {
  std::vector<XmlNode> out;
  if (!valid()) return out;
  for (std::uintptr_t id : doc_->childrenOf(id_, name)) out.emplace_back(doc_, id);
  return out;
}
inline XmlNode XmlNode::child(std::string_view name) const {
  auto all = children(name);
  return all.empty() ? XmlNode() : all.front();
}
inline std::vector<XmlNode> XmlNode::select(std::string_view path) const {
  return valid() ? doc_->selectFrom(id_, path) : std::vector<XmlNode>();
}

}  // namespace engine
