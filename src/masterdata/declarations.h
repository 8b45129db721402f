#pragma once
// What the master-data windows declare for the generic steps of shared: the record editors'
// outcome rows and the query windows' launch rows. Called by registerMasterData().

namespace masterdata {
void declareMasterData();
} // namespace masterdata
