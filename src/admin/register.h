#pragma once

namespace admin {
// Registers the parameter dialog TsPara_F; fills the hooks of the backup, restore, exchange, data clearing and repair routines and the
// main window's workstation commands.
void registerAdmin();
} // namespace admin
