/*
 * The three sizing entry points share one routine and differ only in the target width and in
 * whether hidden columns are brought back. Two functions work with outside state:
 * FillMateGroupNums consumes the picked group name in CodeResult, and PrnItemFilterSql reads
 * switches from SysPara. GetOutInvoiceNos builds its list through AddInvoiceNo, which keeps the
 * entries distinct.
 */
#include "shared/tools/gridroutines.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QSqlQuery>
#include <QTableWidget>

#include "core/gbk.h"
#include "core/linegrid.h"
#include "core/coderesult.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/outside.h"

namespace shared {

namespace {

void sizeGridColumns(QTableWidget* grid, int limit, bool all)
{
    if (!grid || grid->columnCount() == 0)
        return;
    // The widths are the titles' own, also below the style's smallest section.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    // Column 0 keeps its width but counts towards the total.
    int total = grid->columnWidth(0);
    QList<int> sized;
    for (int c = 1; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) {
            if (!all)
                continue;
            grid->setColumnHidden(c, false);
        }
        const int width = 8 * gbk::byteLength(GridCell(grid, c, 0));
        grid->setColumnWidth(c, width);
        total += width;
        sized << c;
    }
    // Columns already at or past the limit are never shrunk.
    if (total >= limit || sized.isEmpty())
        return;
    // With a limit of 1000, a total of 700 and four sized columns, each gains 75; a remainder of
    // the integer division stays unused.
    const int extra = (limit - total) / int(sized.size());
    if (extra <= 0)
        return;
    for (int c : sized)
        grid->setColumnWidth(c, grid->columnWidth(c) + extra);
}

int screenLimit()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->size().width() : 800) - 70;
}

} // namespace

void AutoSizeGrid(QTableWidget* grid) { sizeGridColumns(grid, screenLimit(), false); }
void AutoSizeGridAll(QTableWidget* grid) { sizeGridColumns(grid, screenLimit(), true); }
void AutoSizeGridTo(QTableWidget* grid, int totalWidth) { sizeGridColumns(grid, totalWidth, false); }

void CopyComboItems(const QComboBox* source, QComboBox* target)
{
    target->clear();
    for (int i = 0; i < source->count(); ++i)
        target->addItem(source->itemText(i));
    target->setMaxVisibleItems(source->maxVisibleItems());
}

void FillMateGroupNums(QTableWidget* grid, int goodsCol, int rowsAdded, int qtyCol, int secondCol)
{
    // With the switch off the group name is left standing; it is cleared only at the end of a run
    // that gets past this check.
    if (SysPara.BackMateNum != QLatin1String("Y") || CodeResult.crGroupName.trimmed().isEmpty())
        return;
    QSqlQuery q(TMVarsSql::Connection());
    QHash<QString, QString> members;
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID,Mate_Num from aMateGroup where MateGroup_Name=?"),
                           {CodeResult.crGroupName})) {
        while (q.next()) {
            const QString id = q.value(0).toString();
            // The first row read for a material wins; later duplicates are ignored.
            if (!members.contains(id))
                members.insert(id, TMVarsFormat::VarToPlainNum(q.value(1)));
        }
        q.finish();
        // Current row 3 with two rows added covers rows 3 and 4, cut off at the grid's end.
        const int last = qMin(grid->currentRow() + rowsAdded, grid->rowCount());
        for (int row = qMax(grid->currentRow(), 0); row < last; ++row) {
            const QString goods = GridCell(grid, goodsCol, row).trimmed();
            if (goods.isEmpty() || GridCell(grid, secondCol, row).trimmed().isEmpty())
                continue;
            const auto found = members.constFind(goods);
            if (found != members.cend())
                SetGridCell(grid, qtyCol, row, *found);
        }
    }
    // Cleared even when the query fails, so one pick is not applied to a later call.
    CodeResult.crGroupName.clear();
}

QString GetOutInvoiceNos(const QString& outNo)
{
    if (outNo.trimmed().isEmpty())
        return {};
    const QVariantList keys{outNo, TDBVarUnit::CurComUnit_ID};
    QString list;
    QString own;
    // The sales-out's own number goes in first, so it leads the list.
    if (TMVarsSql::GetSqlValue(QStringLiteral("select Invoice_No from aOutMemo where OutBase_No=? and ComUnit_ID=? and Invoice_No<>''"),
                               keys, own))
        AddInvoiceNo(list, own);
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Sale_InvoiceNo from aSaleInvoice where OutBase_No=? and ComUnit_ID=?"), keys)) {
        while (q.next())
            AddInvoiceNo(list, q.value(0).toString());
        q.finish();
    }
    return list;
}

void AddInvoiceNo(QString& list, const QString& no)
{
    const QString n = no.trimmed();
    // The added separators make an entry at either end match like one in the middle; an empty list
    // becomes ";;", which matches no number.
    if (n.isEmpty() || (QLatin1Char(';') + list + QLatin1Char(';')).contains(QLatin1Char(';') + n + QLatin1Char(';')))
        return;
    if (!list.isEmpty())
        list += QLatin1Char(';');
    list += n;
}

QString PrnItemFilterSql(const PrintItemChoices& choices)
{
    // Without services, ids starting with FW drop out; the "or" terms below let their named lines
    // through whatever their id.
    QString sql = choices.printService
        ? QStringLiteral(" and (1=1 ")
        : QStringLiteral(" and (substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
            + QStringLiteral(")<>'FW' ");
    if (SysPara.RidClientPrize == QLatin1String("Y") && !choices.notPrintClientPrice)
        sql += QStringLiteral(" or (Material_Name='客户返利')");
    if (SysPara.ViewTraffic == QLatin1String("Y") && !choices.notPrintTrafficFee)
        sql += QStringLiteral(" or (Material_Name='运输费用')");
    return sql;
}

bool PlayAmtSound(const QString& arguments)
{
    const QString program = TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("snd/dowav.exe"));
    if (QFile::exists(program) && outside()->startProgram(program, QProcess::splitCommand(arguments)))
        return true;
    // A program that exists but does not start ends here as well.
    return !arguments.contains(QStringLiteral("总计"));
}

} // namespace shared
