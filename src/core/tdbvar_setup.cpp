#include "core/tdbvar.h"

// Placeholder bodies; the local settings are filled in tdbvar_setup.cpp proper.
QString TDBVar::ReadHoldIni(const QString&, const QString&) { return {}; }
QString TDBVar::ReadAPara(const QString&, const QString&, const QString&) { return {}; }
void TDBVar::WriteHoldIni(const QString&, const QString&) {}
void TDBVar::WriteAPara(const QString&, const QString&, const QString&) {}
bool TDBVar::LoadLocalSetup() { return true; }
void TDBVar::SaveLocalSetup() {}
bool TDBVar::SaveServerName() { return true; }
