#pragma once
// A stored operator password in the program's own hash text, at a low work factor. The text names
// its iteration count and a login verifies at that count, as it does for a hash an older build
// wrote: a test that only needs some operator's stored password checks it in a millisecond
// instead of a tenth of a second. The program's own factor is checked where hashing is tested.
#include <QString>

QString quickPasswordHash(const QString& plain);
