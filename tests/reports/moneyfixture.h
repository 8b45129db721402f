#pragma once
// Receipts and payments of two units over two years for the money reports. Unit "01":
//   2022-12-10  receipt 500, payment 200 (before the summary's year: in its balances only)
//   2023-01-15  receipt 100          2023-01-20  payment 40
//   2023-03-05  payment 70 (a month of payments only)
//   2023-03-06  receipt 30 marked "Y" (offset against an advance: counted nowhere)
//   2023-12-31  receipt 10           2024-01-01  receipt 1000 (after the year)
//   2024-04-30  receipt 7 (the day before May)
//   2024-05-01  receipts 100, 50 "Y", 0; payment 30
//   2024-05-02  payments 20 and 25 (a day of payments only)
//   2024-05-03  receipt 80 "Y" (the day stands, with nothing counted)
//   2024-05-04  receipt 60 with a blank mark; payment 0
//   2024-05-05  receipt 40 without a mark (NULL)
//   2024-05-31  15:30 receipt 10 (a time on the last day)
//   2024-06-01  payment 9 (the day after May)
// Unit "02": receipt 777 on 2023-01-15, receipt 999 and payment 888 on 2024-05-01.
#include <QString>

namespace moneyfixture {

// Writes the rows above; empty when done, else the error.
QString WriteMoneyRows();

} // namespace moneyfixture
