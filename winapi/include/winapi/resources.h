// winapi/resources.h: native-only. A module's compiled resources (the bytes of a .res file that
// windres wrote) are embedded in the module and registered here while it is loaded, so that
// LoadIconA and DialogBoxParamA find them through the module's instance handle.
#pragma once

#include <windows.h>

namespace winapi {

// Lives as a static object in the module that holds the resources; the module is found from
// the address of `begin` itself.
class WINAPI_VISIBLE ResourceRegistration {
  public:
    ResourceRegistration(const unsigned char* begin, const unsigned char* end);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

  private:
    const unsigned char* begin_;
};

}  // namespace winapi
