#pragma once

namespace clinic {
// Registers the GSP registers (one window class under each register's name, with their outcome
// rows) and the GSP document file tree.
void registerGspWindows();
} // namespace clinic
