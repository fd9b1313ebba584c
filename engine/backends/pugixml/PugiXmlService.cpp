/*
 * Turns XML text into a shared, read-only document, or into an error that names the source. The
 * checks run from cheap to costly: byte size before parsing, then well-formedness, a single root,
 * and nesting depth. Only a tree that passes them all is wrapped in a PugiXmlDocument, which then
 * owns it.
 */
#include "engine/backends/pugixml/PugiXmlService.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/backends/pugixml/PugiXmlDocument.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The deepest element nesting, found with parent links so that a hostile document
// costs no stack. Stops as soon as `limit` is passed.
bool deeperThan(const pugi::xml_document& doc, int limit) {
  int depth = 1;
  pugi::xml_node n = doc.first_child();
  while (n) {
    // Tested before going further down, so the walk enters at most one level past the limit.
    if (depth > limit) return true;
    if (pugi::xml_node c = n.first_child()) {
      n = c;
      ++depth;
      continue;
    }
    // Climbs until some ancestor has a next sibling, undoing one level per step. After the last
    // node it climbs past the document node, which leaves n null and ends the outer loop.
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (n) n = n.next_sibling();
  }
  return false;
}

int elementsAtTop(const pugi::xml_document& doc) {
  int count = 0;
  // Comments and declarations beside the root add 0.
  for (pugi::xml_node c : doc.children()) count += c.type() == pugi::node_element;
  return count;
}

std::string position(std::string_view text, std::ptrdiff_t offset) {
  // Clamped so that an offset outside the text cannot move the iterator out of range.
  const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
  const auto line = 1 + std::count(text.begin(), end, '\n');
  const auto lastBreak = std::find(std::make_reverse_iterator(end), text.rend(), '\n');
  const auto column = 1 + (end - lastBreak.base());
  return "offset " + std::to_string(offset) + " (line " + std::to_string(line) + ", column " +
         std::to_string(column) + ")";
}

}  // namespace

class PugiXmlService final : public XmlService {
 public:
  explicit PugiXmlService(XmlLimits limits) : limits_(limits) {}

  Result<std::shared_ptr<const XmlDocument>> parse(std::string_view text,
                                                   std::string_view source) const override {
    auto doc = load(text);
    if (!doc) return fail("xml: " + std::string(source) + ": " + doc.error().message);
    // Shared ownership is required here: selectFrom() calls shared_from_this() on the document.
    return std::shared_ptr<const XmlDocument>(std::make_shared<PugiXmlDocument>(*std::move(doc)));
  }

  XmlLimits limits() const override { return limits_; }

 private:
  Result<std::unique_ptr<pugi::xml_document>> load(std::string_view text) const {
    if (text.size() > limits_.maxBytes)
      return fail("too large (over " + std::to_string(limits_.maxBytes) + " bytes)");
    auto doc = std::make_unique<pugi::xml_document>();
    // parse_default leaves out parse_doctype: a DTD is skipped, never applied.
    const pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size());
    if (!r) return fail("not well-formed at " + position(text, r.offset) + ": " + r.description());
    // pugixml accepts several top-level elements but reports having none as a parse error, so a
    // count other than 1 here means more than one.
    if (elementsAtTop(*doc) != 1) return fail("not well-formed: more than one root element");
    if (deeperThan(*doc, limits_.maxDepth))
      return fail("nested deeper than " + std::to_string(limits_.maxDepth) + " elements");
    return doc;
  }

  XmlLimits limits_;
};

std::unique_ptr<XmlService> makePugiXmlService(XmlLimits limits) {
  return std::make_unique<PugiXmlService>(limits);
}

}  // namespace engine
