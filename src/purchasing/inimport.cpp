/*
 * Imports a stock-in document from a workbook into the entry grid. ImportInMemoFile drives it:
 * ReadInImportSheet yields cleaned text rows, InImportGoods looks up the goods for their numbers,
 * and InImportFill turns both into draft lines that are then shown. Price facts are read for the
 * whole import at once. Nothing is written to the database here; unknown numbers or a reading
 * error empty the grid again.
 */
#include "purchasing/inimport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "purchasing/inlinelookup.h"
#include "purchasing/tinmemo_f.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/sheetreader.h"

namespace purchasing {

using shared::LineRole;

namespace {

QString inImportCell(const QStringList& row, int col) { return TMVarsFiles::RemoveSqlChars(row.value(col)); }

// The sheet ends where the A cells of this row and the four below are all empty.
bool inImportSheetEnds(shared::SheetReader& reader, int sheetRow)
{
    // Up to four empty A cells in a row count as a gap and are imported as rows without a number;
    // a fifth ends the sheet.
    for (int r = sheetRow; r < sheetRow + 5; ++r)
        if (!reader.cell(r, 1).isEmpty())
            return false;
    return true;
}

// Qt stacks override cursors, so each set needs its restore; tying the pair to a scope restores
// the cursor whichever way the block is left.
class InImportWaitCursor {
public:
    InImportWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~InImportWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// opened ends up true only if the whole reading succeeded; otherwise rows is empty.
InImportSheet ReadInImportSheet(const QString& file)
{
    InImportSheet s;
    shared::SheetReader reader;
    reader.setColumns(3);  // A number, B quantity, C price
    if (!reader.open(file, s.error))
        return s;
    s.opened = true;
    // r counts data rows and the title takes sheet row 1, so the limit of 3000 ends at sheet row
    // 3001.
    for (int r = 1; r <= InImportMaxRows; ++r) {
        const int sheetRow = r + 1;
        if (inImportSheetEnds(reader, sheetRow))
            break;
        const QStringList cells = reader.row(sheetRow);
        // The number is trimmed because it serves as the look-up key; quantity and price keep
        // their spaces.
        s.rows.append({inImportCell(cells, 0).trimmed(), inImportCell(cells, 1), inImportCell(cells, 2)});
    }
    s.error = reader.error();
    if (!s.error.isEmpty()) {  // a sheet refused on the way imports nothing
        s.opened = false;
        s.rows.clear();
    }
    return s;
}

// Returns the goods keyed by self-defined number. Field names are put in upper case, as
// InImportFill asks for them, whatever case the database driver reports.
QHash<QString, QVariantMap> InImportGoods(const QStringList& selfDefs)
{
    QHash<QString, QVariantMap> goods;
    QStringList keys = selfDefs;
    keys.removeDuplicates();
    const QString fields = QStringLiteral("select SelfDef_No, First_Price, MaterialUnit_Name, Material_Pattern, Color_Name, "
                                          "Create_Addr, Material_Name, Material_ID, Authorize_No from V_aMaterial ");
    // Field 0 is the key and stays out of the stored map, hence the loop from 1. wanted filters a
    // full catalogue read and is null when the query itself selects by number.
    const auto take = [&goods](QSqlQuery& q, const QSet<QString>* wanted) {
        QStringList names;  // read once: the record is costly to build per row
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            names << r.fieldName(i).toUpper();
        while (q.next()) {
            const QString key = q.value(0).toString();
            if ((wanted && !wanted->contains(key)) || goods.contains(key))
                continue;  // the first row of a number counts
            QVariantMap g;
            for (int i = 1; i < names.size(); ++i)
                g.insert(names[i], q.value(i));
            goods.insert(key, g);
        }
        q.finish();
    };
    // SelfDef_No has no index: a long list reads the catalogue once, a short one in bound portions.
    constexpr int portion = 200;
    // 200 distinct numbers still go into one in-list; 201 switch to reading the catalogue and
    // filtering here.
    if (keys.size() > portion) {
        const QSet<QString> wanted(keys.cbegin(), keys.cend());
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (TMVarsSql::OpenSql(q, fields + QStringLiteral("where SelfDef_No is not null"), QVariantList()))
            take(q, &wanted);
        return goods;
    }
    QVariantList values;
    for (const QString& k : keys)
        values << (k.isNull() ? QStringLiteral("") : k);  // an empty number is '', never NULL
    // An empty in-list is not valid SQL, so the query is skipped.
    if (values.isEmpty())
        return goods;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (TMVarsSql::OpenSql(q, fields + QStringLiteral("where SelfDef_No in (") + QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(','))
                                  + QStringLiteral(")"),
                           values))
        take(q, nullptr);
    return goods;
}

// Works in two passes: the first builds the lines and collects goods ids, the second applies
// prices and defaults to the lines with goods. The split lets one call fetch the price facts for
// the whole import.
InImportLines InImportFill(StockInDraft& d, const QList<InImportRow>& rows, const QHash<QString, QVariantMap>& goods)
{
    InImportLines out;
    d.lines.clear();
    d.lines.reserve(rows.size());
    QStringList foundIds;
    for (const InImportRow& row : rows) {
        shared::DocLine l;
        l.set(LineRole::BarNo, row.selfDef);
        l.set(LineRole::Num, row.num);
        l.set(LineRole::UnitPrice, row.price);
        const QVariantMap g = goods.value(row.selfDef);
        const auto v = [&g](const char* f) { return g.value(QString::fromLatin1(f)).toString().trimmed(); };
        if (!g.isEmpty()) {
            l.set(LineRole::FirstPrice, TMVarsFormat::FormatAmtPlain(g.value(QStringLiteral("FIRST_PRICE")).toDouble()));
            l.set(LineRole::Unit, v("MATERIALUNIT_NAME"));
            l.set(LineRole::Pattern, v("MATERIAL_PATTERN"));
            l.set(LineRole::Color, v("COLOR_NAME"));
            l.set(LineRole::Origin, v("CREATE_ADDR"));
            l.set(LineRole::GoodsName, v("MATERIAL_NAME"));
            l.set(LineRole::GoodsId, v("MATERIAL_ID"));
            l.set(LineRole::AuthorizeNo, v("AUTHORIZE_NO"));
        }
        d.lines.append(l);
        if (!l.text(LineRole::GoodsName).isEmpty() && !l.text(LineRole::GoodsId).isEmpty()) {
            // Taken after the append, so the size is the line's 1-based grid row: the first line
            // gives 1, row 0 being the heading.
            out.found.append(d.lines.size());
            foundIds << l.text(LineRole::GoodsId);
        } else {
            out.missing += row.selfDef + QLatin1Char(';');
        }
    }
    // The price facts of every goods item at once, not per line.
    const InPriceFactsMap facts = d.shown(LineRole::LowestPrice) || d.shown(LineRole::PreRetailPrice) || d.shown(LineRole::PreJobPrice)
                                      ? ReadInPriceFacts(foundIds, d.supplierId)
                                      : InPriceFactsMap();
    for (int r : out.found) {
        shared::DocLine& l = d.row(r);
        // Goods without facts get a default value; passing its address instead of null keeps the
        // helpers from querying line by line.
        const InPriceFacts f = facts.value(l.text(LineRole::GoodsId));
        ApplyLowestPrice(d, r, &f);
        FillPresetPrices(d, r, &f);
        l.set(LineRole::TaxRate, d.taxRate);
        // Must precede the default of "1" below: on a return an empty quantity becomes "-1" here
        // and is then no longer empty.
        ApplyReturnQuantity(d, r);
        if (l.text(LineRole::Num).isEmpty())
            l.set(LineRole::Num, QStringLiteral("1"));
        ApplyQualityWords(d, r);
        if (d.shown(LineRole::StoreName) && l.text(LineRole::StoreId).isEmpty()) {
            l.set(LineRole::StoreId, d.storeId);
            l.set(LineRole::StoreName, d.storeName);
        }
    }
    return out;
}

// ---- the window's commands ----

void TInMemo_F::NExcelModelClick()
{
    const QString goods = SysPara.GoodsTitle;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要导出入库单的Excel模板吗？\r\n如果您有Excel格式的入库单数据，\r\n可将其按单据复制到本系统导出的模板文件中，"
                                           "\r\n然后再导入到本系统中，省去大量录入\r\n注：一次只能处理一张入库单，多张入库单请分多次导入\r\n")
                            + goods + QStringLiteral("编码必须是在字典库中已存在的，否则无法导入！"))
        != IDYES)
        return;
    SysPara.SelfDef = QStringLiteral("Y");
    shared::SaveInMemoExcelModel(QStringLiteral("入库单模板"));
}

void TInMemo_F::NExcelInClick()
{
    const QString file = shared::AskWorkbookToOpen(this);
    if (!file.isEmpty())
        ImportInMemoFile(file);
}

// After a yes, clears the grid, reads the workbook, fills a draft and shows it, moving the busy
// bar along. A failed import leaves an empty grid, not part of a document.
void TInMemo_F::ImportInMemoFile(const QString& file)
{
    const QString w = SysPara.GoodsTitle;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要导入吗？一次最多只能导入3000行\r\n注：一次只能导入一张单据，且") + w
                            + QStringLiteral("编码必须是在") + w + QStringLiteral("字典库中已存在的") + w + QStringLiteral("\r\n")
                            + QStringLiteral("标题的顺序为：") + w + QStringLiteral("编码、数量、单价"))
        != IDYES)
        return;
    SysPara.SelfDef = QStringLiteral("Y");
    // The number column is titled and shown before Draft() is taken below, because the draft
    // carries which columns are shown.
    SetGridCell(StringGrid1, col(LineRole::BarNo), 0, QStringLiteral("自设编号"));
    StringGrid1->setColumnHidden(col(LineRole::BarNo), false);
    StringGrid1->setColumnWidth(col(LineRole::BarNo), 80);

    TMVarsGrid::ClearGrid(StringGrid1);  // every line typed so far goes
    applyCellLook(1);
    // Both controls stay off while the import runs and come back on further down, also when it
    // fails.
    btnOK->setEnabled(false);
    NExcelIn->setEnabled(false);
    QString missing;
    {
        InImportWaitCursor wait;
        TDBVarProgress::StepBusy(10);
        const InImportSheet sheet = ReadInImportSheet(file);
        if (sheet.opened) {
            QStringList numbers;
            for (const InImportRow& r : sheet.rows)
                numbers << r.selfDef;
            TDBVarProgress::SetBusyPos(30);
            StockInDraft d = Draft();  // the header and the shown columns
            const InImportLines filled = InImportFill(d, sheet.rows, InImportGoods(numbers));
            TDBVarProgress::SetBusyPos(60);
            // The grid keeps one empty row below the lines read, as the sheet's end was found.
            StringGrid1->setRowCount(int(qMin<qsizetype>(d.lines.size() + 2, InImportMaxRows + 1)));
            ShowDraftLines(d.lines);
            missing = filled.missing;
            if (!cell(LineRole::GoodsId, 1).isEmpty())
                RecalcTotals();
            CheckAmtMode();
        }
        // One unknown number discards the whole import. The busy bar is ended before the message
        // box waits for an answer.
        if (!missing.isEmpty()) {
            TDBVarProgress::EndBusy();
            TMVarsMsg::ShowWarning(QStringLiteral("导入失败！因为如下自设编号：\r\n") + missing + QStringLiteral("，在") + w
                                   + QStringLiteral("字典中不存在，请先在字典中建立这些自设编号的") + w
                                   + QStringLiteral("，然后重新导入！"));
            TMVarsGrid::ClearGrid(StringGrid1);
        }
        TMVarsGrid::NumberGridRows(StringGrid1);
        applyCellLook(1);
        btnOK->setEnabled(true);
        NExcelIn->setEnabled(true);
        TDBVarProgress::EndBusy();
        // Covers a workbook that could not be opened and one that failed while being read; in both
        // cases opened is false and no lines were filled in.
        if (!sheet.error.isEmpty()) {
            TMVarsGrid::ClearGrid(StringGrid1);
            applyCellLook(1);
            TMVarsMsg::ShowError(sheet.error);
        }
    }
}

} // namespace purchasing
