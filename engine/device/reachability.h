#pragma once
// Network reachability as a phone reports it, worked out from the machine's interfaces: an
// interface that is up, running, not the loopback and holds an address beyond link-local
// makes the device reachable; a mobile-broadband interface counts as carrier data.

#include <string>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

/// "NotReachable", "ViaCarrierData", "ViaLocalAreaNetwork".
const char* reachability_name(Reachability reachability);

/// What the classification needs to know of one address of an interface.
struct InterfaceAddress {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    /// An IPv4 169.254/16 or IPv6 fe80::/10 address: no route beyond the link.
    bool link_local = false;
};

/// Local network wins over carrier data when both are present.
Reachability classify_interfaces(const std::vector<InterfaceAddress>& addresses);

/// The machine's interface addresses (getifaddrs); empty when they cannot be read.
std::vector<InterfaceAddress> read_interface_addresses();

}  // namespace engine
