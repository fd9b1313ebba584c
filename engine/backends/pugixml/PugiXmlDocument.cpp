/*
 * Answers queries about a parsed tree by turning integer ids into pugixml nodes and back. An id is
 * a node's address, so it is valid only for the document that issued it and while that document
 * lives. Lookups by name and child walks return plain strings and ids, while path queries return
 * XmlNode values that also share ownership of the document.
 */
#include "engine/backends/pugixml/PugiXmlDocument.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

pugi::xml_node PugiXmlDocument::node(std::uintptr_t id) const {
  // Id 0 stands for the document node itself, the parent of the root element.
  if (id == 0) return *doc_;
  return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(id));
}

std::uintptr_t PugiXmlDocument::idOf(pugi::xml_node n) {
  return reinterpret_cast<std::uintptr_t>(n.internal_object());
}

std::uintptr_t PugiXmlDocument::rootId() const { return idOf(doc_->document_element()); }

std::string PugiXmlDocument::nameOf(std::uintptr_t id) const { return node(id).name(); }

std::optional<std::string> PugiXmlDocument::attributeOf(std::uintptr_t id,
                                                        std::string_view name) const {
  // Compared by hand: pugixml wants a terminated name, and a view may hold a NUL.
  for (pugi::xml_attribute a : node(id).attributes()) {
    if (std::strlen(a.name()) == name.size() && name == a.name()) return std::string(a.value());
  }
  // An absent attribute gives nullopt, while one that is present but empty gives an empty string.
  return std::nullopt;
}

// Joins text and CDATA in document order: `<a>x<b>y</b>z</a>` gives "xyz" for a.
std::string PugiXmlDocument::textOf(std::uintptr_t id) const {
  // Walks the subtree with parent links, not recursion: depth never costs stack.
  std::string out;
  const pugi::xml_node top = node(id);
  pugi::xml_node n = top.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    if (pugi::xml_node c = n.first_child()) {
      n = c;
      continue;
    }
    while (n && n != top && !n.next_sibling()) n = n.parent();
    // Reaching the top again ends the walk; moving on from there would collect text from the top's
    // own siblings.
    n = (n && n != top) ? n.next_sibling() : pugi::xml_node();
  }
  return out;
}

std::vector<std::uintptr_t> PugiXmlDocument::childrenOf(std::uintptr_t id,
                                                        std::string_view name) const {
  std::vector<std::uintptr_t> out;
  for (pugi::xml_node c : node(id).children()) {
    if (c.type() != pugi::node_element) continue;
    // An empty name selects every child element.
    if (name.empty() || (std::strlen(c.name()) == name.size() && name == c.name())) {
      out.push_back(idOf(c));
    }
  }
  return out;
}

std::vector<XmlNode> PugiXmlDocument::selectFrom(std::uintptr_t id, std::string_view path) const {
  std::vector<XmlNode> out;
  try {
    const pugi::xpath_query query(std::string(path).c_str());
    pugi::xpath_node_set set = query.evaluate_node_set(node(id));
    // Sorting puts the matches in document order, which an evaluated set does not promise.
    set.sort();
    auto self = shared_from_this();
    for (const pugi::xpath_node& x : set) {
      // Attribute matches carry a null node and text matches another type, so both are dropped
      // here.
      if (x.node().type() == pugi::node_element) out.emplace_back(self, idOf(x.node()));
    }
  } catch (const std::exception& e) {
    // A path comes from our code or data, so a bad one is a mistake worth a line.
    log("xml: cannot read path '" + std::string(path) + "': " + e.what());
    out.clear();
  }
  return out;
}

}  // namespace engine
