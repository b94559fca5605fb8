#pragma once

namespace velorun {

class Constant;
class DesktopHost;
class World;

// The publisher's objects that live for the whole run (the reward controller, the reward
// node and, on the desktop, the host layer), made once; and the bridge each scene carries.
class PublisherServices {
  public:
    static constexpr const char* kServicesObject = "PublisherServices";
    static constexpr const char* kBridgeObject = "Constant";

    // The run's host layer, made with the persistent objects when they do not exist yet.
    static DesktopHost& ensure(World& world);
    // A scene's bridge, in test mode unless the host was asked for a channel.
    static Constant& addBridge(World& world);
};

}  // namespace velorun
