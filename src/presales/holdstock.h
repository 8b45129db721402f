#pragma once
// What a reservation may hold: the stock of its warehouse (of all warehouses while none is chosen)
// less what the other open reservations ('N', 'G') of that warehouse still hold (only while
// ViewHold is "Y"). The stock read here fills the window's stock column and the check alike; the
// check weighs every line with goods against it, service items ("FW", any case) aside, top to
// bottom, and refuses the first line that asks for more.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/form/fault.h"
#include "presales/presalesdraft.h"

namespace presales {

// Whether a line is weighed against stock: goods ID and name, and no service item.
bool HoldStockCounts(const DocLine& line);

// The stock of each goods in the warehouse (blank: all warehouses), in the order of goods, read in
// grouped statements; nothing when a read failed (shown). Service items hold 0.
std::optional<QList<double>> ReadHoldStock(const QStringList& goods, const QString& store);

// What the open reservations other than holdNo (blank: all) hold of each goods in the warehouse;
// 0 each while ViewHold is not "Y"; nothing when a read failed (shown).
std::optional<QList<double>> ReadHeldByOthers(const QStringList& goods, const QString& store, const QString& holdNo);

// The rule for one line of quantity num: the refusal's text, or nothing when it may be held.
//   num > stock:         "第" + row + "行，" + name + " " + pattern + " 库存不足，请修改预留数量！"
//   num > stock - held:  "已被预留[" + held + "]，" + name + " " + pattern + " 最多只能预留[" + free + "]"
//                        or, nothing left free, name + " " + pattern + " 库中剩余已被全部预留！"
std::optional<QString> HoldStockRefusal(int row, const DocLine& line, double stock, double held);

// The check over a reservation's lines: the stock of each weighed line is written into its stock
// cell (RemainNum); the first refusal (提示) on its quantity cell. A new reservation holds nothing
// yet, so every other reservation counts; a modified one leaves itself out and weighs each line's
// whole quantity, the part taken out included.
std::optional<Fault> CheckHoldStock(PresalesDraft& d);

}  // namespace presales
