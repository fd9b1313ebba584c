#pragma once
// A parsed pugixml document behind the library-free XmlDocument interface. Element
// ids are pugixml's own node pointers, stable for the document's life.

#include <pugixml.hpp>

#include "engine/services/XmlService.h"

namespace engine {

class PugiXmlDocument final : public XmlDocument {
 public:
  /// Takes a document that parsed and passed the service's checks.
  explicit PugiXmlDocument(std::unique_ptr<pugi::xml_document> doc) : doc_(std::move(doc)) {}

  std::uintptr_t rootId() const override;
  std::string nameOf(std::uintptr_t id) const override;
  std::optional<std::string> attributeOf(std::uintptr_t id, std::string_view name) const override;
  std::string textOf(std::uintptr_t id) const override;
  std::vector<std::uintptr_t> childrenOf(std::uintptr_t id, std::string_view name) const override;
  std::vector<XmlNode> selectFrom(std::uintptr_t id, std::string_view path) const override;

 private:
  pugi::xml_node node(std::uintptr_t id) const;
  static std::uintptr_t idOf(pugi::xml_node n);

  std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace engine
