#pragma once

namespace admin {
// Fills the hooks of the backup, restore, exchange, data clearing and repair routines and the
// main window's workstation commands.
void registerAdmin();
} // namespace admin
