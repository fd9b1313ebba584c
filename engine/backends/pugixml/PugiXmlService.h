#pragma once
// The pugixml XML backend. Free of pugixml.hpp so that the application can create the
// service without seeing the library.

#include <memory>

#include "engine/services/XmlService.h"

namespace engine {

/// Creates the XML service with the given bounds (1 MiB, 64 levels by default).
std::unique_ptr<XmlService> makePugiXmlService(XmlLimits limits = {});

}  // namespace engine
