#pragma once
// The configuration file kvx.cfg: six items read once at start-up.

namespace velmora {

// Read the items into the configuration values; items that cannot be read
// keep their defaults.
void readConfiguration();
// The range rules, in their fixed order.
void applyConfigurationRanges();

} // namespace velmora
