#pragma once

namespace repair {
// Registers the repair-shop windows in the form registry and sets the repair hooks.
void registerRepair();
} // namespace repair
