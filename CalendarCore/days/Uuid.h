#pragma once

#include <string>

namespace daybrook {

// A random version-4 UUID in its 36-character text form.
std::string makeUuidUppercase();
std::string makeUuidLowercase();

}  // namespace daybrook
