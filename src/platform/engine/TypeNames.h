#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A C++ type as a message shows it, in the game's terms: the name a component type is
// registered under, else the class name without its namespaces ("ItemDefinition",
// never "N3kit14ItemDefinitionE").
std::string ReadableTypeName(const std::type_info& type);

} // namespace engine
