// resources.cpp: the registry of modules' embedded resources (placeholder until the resource
// reader lands).
#include <winapi/resources.h>

namespace winapi {
ResourceRegistration::ResourceRegistration(const unsigned char* begin, const unsigned char*)
    : begin_(begin) {}
ResourceRegistration::~ResourceRegistration() = default;
}  // namespace winapi
