#pragma once

namespace engine {
class Node;
}

namespace content {

/// The ad package object, built switched off: the ad manager first (so that the network
/// wrappers and the probe, waking after it, see its ads-block verdict), the two network
/// wrappers, the internet probe, analytics start-up and the package audio, with their ids and
/// addresses from the services configuration. The manager keeps it across scene loads once it
/// is switched on.
engine::Node& build_ads_package();

}  // namespace content
