#pragma once

namespace inventory {
// Registers the inventory windows in the form registry and fills the library's hooks.
void registerInventory();
} // namespace inventory
