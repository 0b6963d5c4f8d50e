/*
 * Numbers each name at its first look-up, counting from zero, so equal text gives equal ids.
 */
#include "engine/render/PropertyId.h"

#include <map>

namespace Flint {

PropertyId::PropertyId(std::string_view name) {
    static std::map<std::string, int, std::less<>> numbers;
    auto found = numbers.find(name);
    if (found == numbers.end()) found = numbers.emplace(name, static_cast<int>(numbers.size())).first;
    mNumber = found->second;
}

} // namespace Flint
