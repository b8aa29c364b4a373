#include "kit/array_extentions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace kit {

std::string ArrayExtentions::typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop namespaces and enclosing classes, but not those inside template arguments.
  const std::size_t open = name.find('<');
  const std::size_t colon = name.rfind("::", open);
  if (colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace kit
