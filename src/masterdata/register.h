#pragma once

namespace masterdata {
// Registers the master-data windows in the form registry and fills the library's hooks.
void registerMasterData();
} // namespace masterdata
