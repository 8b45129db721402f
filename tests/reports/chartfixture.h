#pragma once
// A small shop for the analysis charts: two units "01" and "011" (the second's ID holds the
// first's), goods G1, G2 and the service FW900001, stock-in and sales lines in 2023 and 2024 with
// audited and unaudited ones, receipts, payments and clients with and without a recorded sex.
// The tests' expected figures are worked out from these rows.

#include <QString>

namespace chartfixture {

// Writes the rows on the program's connection; empty when it worked, else the failure.
QString Fill();

} // namespace chartfixture
