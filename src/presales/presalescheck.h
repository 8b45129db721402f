#pragma once
// The gate of a pre-sales save: one ordered list of checks over the draft, each naming what it
// checks and returning the refusal (message, box, the control or cell to focus). One runner goes
// through them and stops at the first refusal. What the checks complete (the business type's
// default, the responsible person, the customer and goods made in simple mode, normalised
// numbers) stays in the draft whether the run refuses or not.
//
// The quotation's list is the family's: the contract and the reservation take it and add their
// own checks at the named points (InsertCheckAfter), or drop one (RemoveCheck).
//
//     QList<PresalesCheck> checks = PresalesChecks();
//     InsertCheckAfter(checks, presales::check::Customer, {"stock", &stockQuestion});
//     if (auto f = ValidatePresales(checks, draft, view)) ReportFault(this, *f);

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/form/fault.h"
#include "presales/presalesdraft.h"

namespace presales {

// What the window shows besides the draft's values.
struct PresalesCheckView {
    bool clientTypeShown = true;   // eClientType_ID
    bool clientShown = true;       // eClient_ID2 (standard mode)
    bool clientNameShown = false;  // mClient_Name (simple mode, unless HideClient)
    bool bizTypeShown = false;     // ViewBizType "Y"
    QString bizTypeName;           // eoBizType_Name
    bool rowRemarkShown = false;   // the line remark column
    bool scanBar = false;          // ScanBar "Y": a line starts in the code column
};

// One validation's state.
struct PresalesCheckRun {
    PresalesDraft& d;
    const PresalesCheckView& v;
};

struct PresalesCheck {
    QString name;  // what it checks: the named point members add their checks at
    std::function<std::optional<Fault>(PresalesCheckRun&)> test;
};

// The names of the family's checks, in their order.
namespace check {
inline constexpr char DateAfterLogin[] = "date after the login date";
inline constexpr char CategoryEmpty[] = "category empty";
inline constexpr char NumberEmpty[] = "number empty";
inline constexpr char CategoryKnown[] = "category known";
inline constexpr char CustomerOfCategory[] = "customer of the category";
inline constexpr char BizType[] = "business type";
inline constexpr char FirstLine[] = "first line";
inline constexpr char SimpleModeRecords[] = "simple mode: customer and goods by name";
inline constexpr char Customer[] = "customer";
inline constexpr char QuantityTotal[] = "quantity total";
inline constexpr char HeaderDefaults[] = "total and responsible person";
inline constexpr char Lines[] = "lines";
}  // namespace check

// The family's checks (the quotation's) in their order.
QList<PresalesCheck> PresalesChecks();

// A member's check placed right after the named one (at the end when that name is not there).
void InsertCheckAfter(QList<PresalesCheck>& checks, const QString& after, PresalesCheck added);
void RemoveCheck(QList<PresalesCheck>& checks, const QString& name);

// Runs the checks; the first refusal for the reporter (ReportFault), nothing when the draft may be
// saved. A question (AskWarning, AskYesNo) is asked by its check and refuses only when answered
// No; its refusal has no box left to show.
std::optional<Fault> ValidatePresales(const QList<PresalesCheck>& checks, PresalesDraft& d, const PresalesCheckView& v);
// The quotation's.
std::optional<Fault> ValidateOutPrice(PresalesDraft& d, const PresalesCheckView& v);

// Simple mode: every line typed by name takes the goods record of its name, pattern and origin,
// made or brought up to the line's unit, pattern, origin, colour and retail price. False after a
// failure (shown); the lines resolved so far keep their IDs.
bool ResolveGoodsByName(PresalesDraft& d);

// "第" + row + "行和" + row2 + "行的" + goods word + "重复，\r\n均为" + name + pattern + "，请手工合并为一行".
QString PresalesRepeatText(int row, int repeatRow, const DocLine& line);

}  // namespace presales
