#include "engine/device/reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>
#include <string_view>

namespace engine {
namespace {

// Interface name prefixes that the kernel's mobile-broadband and point-to-point drivers use.
constexpr std::array<std::string_view, 5> kCarrierPrefixes{"wwan", "wwp", "ppp", "rmnet", "ccmni"};

bool is_carrier(const std::string& name) {
    for (auto prefix : kCarrierPrefixes)
        if (name.starts_with(prefix)) return true;
    return false;
}

bool is_link_local(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) & 0xFFFF0000u) == 0xA9FE0000u;
    }
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
}

}  // namespace

const char* reachability_name(Reachability reachability) {
    switch (reachability) {
        case Reachability::ViaCarrierData: return "ViaCarrierData";
        case Reachability::ViaLocalAreaNetwork: return "ViaLocalAreaNetwork";
        case Reachability::NotReachable: break;
    }
    return "NotReachable";
}

Reachability classify_interfaces(const std::vector<InterfaceAddress>& addresses) {
    bool carrier = false;
    for (const auto& a : addresses) {
        if (!a.up || !a.running || a.loopback || a.link_local) continue;
        if (!is_carrier(a.name)) return Reachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? Reachability::ViaCarrierData : Reachability::NotReachable;
}

std::vector<InterfaceAddress> read_interface_addresses() {
    std::vector<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        InterfaceAddress a;
        a.name = i->ifa_name ? i->ifa_name : "";
        a.up = (i->ifa_flags & IFF_UP) != 0;
        a.running = (i->ifa_flags & IFF_RUNNING) != 0;
        a.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        a.link_local = is_link_local(i->ifa_addr);
        out.push_back(std::move(a));
    }
    freeifaddrs(list);
    return out;
}

}  // namespace engine
