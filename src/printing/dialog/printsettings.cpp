/*
 * Loads and stores what the print dialog remembers, in small files of the program folder, in one
 * section of an ini file and in columns of cComUnit. The switch functions sit on the value
 * functions, which in turn share one path or section helper, so a key means the same place for
 * reading and writing. The database functions stand apart: UnitPrintUpdate only builds its
 * statement and leaves running it to the caller.
 */
#include "printing/dialog/printsettings.h"

#include <QFile>
#include <QSqlQuery>
#include <QWidget>

#include "core/listchooser.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace printing {

namespace {

const QString kPrnSection = QStringLiteral("Prn");

// AppPath is joined without a separator, so it must already end in one.
QString settingsFile(const QString& name) { return Setup.AppPath + name + QStringLiteral(".emd"); }

} // namespace

// Qt sets the explicit flag for a show as well as for a hide, so the hidden flag has to be tested
// with it. A control that nobody has shown or hidden counts as visible.
bool OwnVisible(const QWidget* control)
{
    // A control made on a window not yet shown carries the hidden state until the window shows;
    // only an explicit hide counts.
    return !(control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->testAttribute(Qt::WA_WState_Hidden));
}

QString ReadValueFile(const QString& key) { return TMVarsFiles::ReadFirstLine(settingsFile(key)); }

void WriteValueFile(const QString& key, const QString& value) { TMVarsFiles::WriteTextFile(value, settingsFile(key)); }

// Only an exact capital "Y" is on; an empty value or "y" reads as off.
bool ReadSwitchFile(const QString& key) { return ReadValueFile(key) == QLatin1String("Y"); }

void WriteSwitchFile(const QString& key, bool on) { WriteValueFile(key, on ? QStringLiteral("Y") : QStringLiteral("N")); }

QString ReadPrnValue(const QString& key, const QString& def)
{
    // Without "APara.ini" every value falls back to its default (the file is never created here).
    if (!QFile::exists(Setup.AppPath + QStringLiteral("APara.ini")))
        return def;
    return TDBVarSetup::ReadAPara(kPrnSection, key, def);
}

void WritePrnValue(const QString& key, const QString& value) { TDBVarSetup::WriteAPara(kPrnSection, key, value); }

bool ReadPrnSwitch(const QString& key) { return ReadPrnValue(key, QStringLiteral("N")) == QLatin1String("Y"); }

void WritePrnSwitch(const QString& key, bool on) { WritePrnValue(key, on ? QStringLiteral("Y") : QStringLiteral("N")); }

// The first letter of the control name is dropped: "eRptMan" reads RptMan.emd. RememberInput
// derives the same name.
QString FirstRecentInput(const QString& boxName) { return ReadValueFile(boxName.mid(1)); }

void RememberInput(const QString& boxName, const QString& text)
{
    // The same list as TDBVar::SaveInputHis keeps, also for a box of a window not shown (the
    // dialog seeds its titles before it shows, and a direct print never shows it).
    if (text.trimmed().isEmpty())
        return;
    const QString fileName = settingsFile(boxName.mid(1));
    QStringList entries = ReadListFile(fileName);
    // Case is ignored, so the latest spelling replaces the old one: "abc", "X" with the new text
    // "ABC" becomes "ABC", "X". Spaces at the ends do count, as the text is neither trimmed here
    // nor when stored.
    entries.removeIf([&text](const QString& e) { return e.compare(text, Qt::CaseInsensitive) == 0; });
    entries.prepend(text);
    WriteListFile(entries, fileName);
}

bool ReadPageMargins(const QString& kind, PageMargins& margins)
{
    QString text;
    // On either failure margins is left untouched, so the caller's values survive.
    if (kind.isEmpty() || !TMVarsFiles::ReadTextFile(settingsFile(QStringLiteral("PageMagin") + kind), text))
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Guards against a short file, where a plain at() would run past the end of the list.
    auto line = [&lines](int i) { return i < lines.size() ? lines.at(i) : QString(); };
    margins.self = line(0) == QLatin1String("Y");
    margins.top = line(1);
    margins.bottom = line(2);
    margins.left = line(3);
    margins.right = line(4);
    return true;
}

void WritePageMargins(const QString& kind, const PageMargins& margins)
{
    if (kind.isEmpty())
        return;
    // The order switch, top, bottom, left, right is the file format; ReadPageMargins takes the
    // lines by position.
    const QStringList lines = {margins.self ? QStringLiteral("Y") : QStringLiteral("N"), TMVarsFormat::CheckNumText(margins.top),
                               TMVarsFormat::CheckNumText(margins.bottom), TMVarsFormat::CheckNumText(margins.left),
                               TMVarsFormat::CheckNumText(margins.right)};
    TMVarsFiles::WriteTextFile(lines.join(QLatin1Char('\n')), settingsFile(QStringLiteral("PageMagin") + kind));
}

// Position -1 gives a key of its own, such as "RptLogoPath-1".
QString LogoKey(const QString& base, int stylePosition) { return base + QString::number(stylePosition); }

UnitPrintColumns ReadUnitPrintColumns(const QString& unit)
{
    // Stays all empty when the query fails or finds no unit; the caller can't tell these cases
    // from empty columns.
    UnitPrintColumns c;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q,
                           QStringLiteral("select Report_Head, Tel, Title_In, Title_Out, RowCount_In, RowCount_Out, Other_AccNo, "
                                          "Com_Short from cComUnit where ComUnit_ID=?"),
                           {unit})
        && q.next()) {
        auto text = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString().trimmed(); };
        // Positional throughout: the select list, these indexes and the members of
        // UnitPrintColumns must keep one order.
        c = {text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7)};
    }
    q.finish();
    return c;
}

popcode::BoundSql UnitPrintUpdate(const QString& unit, const QString& head, const QString& tel, const QString& docType,
                            const QString& title, const QString& rows)
{
    popcode::BoundSql u;
    u.sql = QStringLiteral("update cComUnit set Report_Head=?, Tel=?");
    u.values = {head, tel};
    const bool in = docType == QStringLiteral("入库单");
    // For a stock-in document the values become head, tel, title, rows, unit, matching the
    // question marks from left to right. Other types update the head and telephone only.
    if (in || docType == QStringLiteral("出库单")) {
        u.sql += in ? QStringLiteral(", Title_In=?, RowCount_In=?") : QStringLiteral(", Title_Out=?, RowCount_Out=?");
        // Text that is not a whole number, including an empty one, is stored as 0.
        u.values << title << rows.toInt();
    }
    u.sql += QStringLiteral(" where ComUnit_ID=?");
    u.values << unit;
    return u;
}

// A sales-out number containing a comma gets a fixed name without a query, so that test must come
// before the plain sales-out branch. Types other than stock-in and sales-out return their own
// word.
QString BillTypeName(const QString& docType, const QString& docNo)
{
    QString name;
    if (docType == QStringLiteral("入库单"))
        TMVarsSql::GetSqlValue(QStringLiteral("select iBillType_Name from V_aAuditor where InWare_No=? and ComUnit_ID=?"),
                               {docNo, TDBVarUnit::CurComUnit_ID}, name);
    else if (docType == QStringLiteral("出库单") && docNo.contains(QLatin1Char(',')))
        name = QStringLiteral("发票清单");
    else if (docType == QStringLiteral("出库单"))
        TMVarsSql::GetSqlValue(QStringLiteral("select oBillType_Name from V_aOutMemo where OutBase_No=? and ComUnit_ID=?"),
                               {docNo, TDBVarUnit::CurComUnit_ID}, name);
    else
        name = docType;
    return name.trimmed();
}

} // namespace printing
