#pragma once
// The stores of the print dialog's settings, apart from the window: one-value ".emd" files,
// section [Prn] of "APara.ini", recent-input lists, the page-margin files, the logo keys of a
// sales-out style, the current unit's cComUnit print columns and sPara PF4. All files lie in the
// program folder.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/picker/popcoderules.h"

class QWidget;

namespace printing {

// A control's own visibility flag, whatever its parents show (a box on a hidden page counts).
bool OwnVisible(const QWidget* control);

// One-value files <key>.emd; switches are "Y"/"N".
QString ReadValueFile(const QString& key);
void WriteValueFile(const QString& key, const QString& value);
bool ReadSwitchFile(const QString& key);
void WriteSwitchFile(const QString& key, bool on);

// Keys of "APara.ini" [Prn]; switches default to "N".
QString ReadPrnValue(const QString& key, const QString& def = QString());
void WritePrnValue(const QString& key, const QString& value);
bool ReadPrnSwitch(const QString& key);
void WritePrnSwitch(const QString& key, bool on);

// The recent-input list of a box (<name without its first letter>.emd): its first entry, and the
// text put on top (an equal entry moves up; a blank text is not remembered).
QString FirstRecentInput(const QString& boxName);
void RememberInput(const QString& boxName, const QString& text);

// The five-line margin file PageMagin<kind>.emd.
struct PageMargins {
    bool self = false;  // "自定义页边距"
    QString top, bottom, left, right;
};
// False when the kind keeps no file or the file is missing; lines the file lacks read empty.
bool ReadPageMargins(const QString& kind, PageMargins& margins);
void WritePageMargins(const QString& kind, const PageMargins& margins);

// The logo keys of the sales-out style at a position ("RptLogoPath5"; -1 when none is chosen).
QString LogoKey(const QString& base, int stylePosition);

// The current unit's print columns of cComUnit.
struct UnitPrintColumns {
    QString Report_Head, Tel, Title_In, Title_Out, RowCount_In, RowCount_Out, Other_AccNo, Com_Short;
};
UnitPrintColumns ReadUnitPrintColumns(const QString& unit);
// The update of the head, telephone and (for a stock-in or sales-out) title and rows, values bound.
popcode::BoundSql UnitPrintUpdate(const QString& unit, const QString& head, const QString& tel, const QString& docType,
                            const QString& title, const QString& rows);

// The bill-type name the dialog shows for a document of the current unit.
QString BillTypeName(const QString& docType, const QString& docNo);

} // namespace printing
