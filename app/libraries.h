#pragma once
// Each subsystem library registers its windows (FormRegistry) and fills its hooks (core/hooks) in
// one function of its own: shared::registerShared(), then one per library of the edition. Called
// once before anything runs. A hook that no library filled tells the user its module is missing.
void registerProgramLibraries();
