#pragma once

#include <string>
#include <string_view>

namespace velorun {

// The publisher's native layer as the bridge reaches it: methods of the hosting activity,
// called by name, in the four shapes the layer offers.
class HostBridge {
  public:
    virtual ~HostBridge() = default;

    virtual void call(std::string_view method) = 0;
    virtual void call(std::string_view method, int argument) = 0;
    virtual void call(std::string_view method, std::string_view argument) = 0;
    virtual int callInt(std::string_view method) = 0;
    virtual bool callBool(std::string_view method) = 0;
    virtual std::string callString(std::string_view method) = 0;
};

}  // namespace velorun
