// The stocktake sheet's start buttons, its fill from stock, the goods of a single line and the
// damage document opened from the sheet.

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemModel>
#include <QBrush>
#include <QTableWidget>

#include "core/globals.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "inventory/tchkin_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/valuelists.h"

namespace inventory {

using shared::LineRole;

namespace {

bool fillYes(const QString& v) { return v == QLatin1String("Y"); }

QString unitCondition() { return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID) + QLatin1Char(' '); }

QString noServiceItems(const QString& column)
{
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(column, QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

} // namespace

bool TChkIn_F::StartSheet(const QString& hint, QChar fillMode)
{
    const PickedRow store = shared::PickStore(eStorePos_ID->text(), unitCondition());
    return store && StartSheetWith(store, hint, fillMode);
}

bool TChkIn_F::StartSheetWith(const PickedRow& store, const QString& hint, QChar fillMode)
{
    Mode = QLatin1Char('A');
    SetOprHint(hint);
    FillMode = fillMode;
    StartNew();
    eStorePos_ID->setText(store.text(QStringLiteral("StorePos_ID")));
    eStorePos_Name->setText(store.text(QStringLiteral("StorePos_Name")));
    eStorePos_ID->setEnabled(false);
    eStorePos_Name->setEnabled(false);
    SetupLineGrid();
    for (QPushButton* b : {btnOK, btnInsert, btnDelete, btnLoc})
        b->setEnabled(true);
    RowEqualised = false;
    setModified(false);
    return true;
}

void TChkIn_F::btnAddClickChk()
{
    if (!StartSheet(QStringLiteral("单个盘点"), QLatin1Char('N')))
        return;
    lBigType->setVisible(false);
    eChk_Date->setEnabled(false);
    btnAutoEqua->setEnabled(true);
    StringGrid1->setFocus();
    GoFirstCell();
}

void TChkIn_F::btnAddBatClick()
{
    if (!StartSheet(QStringLiteral("单个库"), QLatin1Char('Y')))
        return;
    lBigType->setVisible(false);
    FillFromStock({}, eStorePos_Name->text());
}

void TChkIn_F::btnAddBigClick()
{
    const PickedRow store = shared::PickStore(eStorePos_ID->text(), unitCondition());
    if (!store)
        return;
    const PickedRow big = shared::PickBigType(QString(), QStringLiteral(" and MaterialBigType_ID<>'FW' "));
    if (!big)
        return;
    FillScope scope;
    scope.bigType = big.text(QStringLiteral("MaterialBigType_ID"));
    QString label = big.text(QStringLiteral("MaterialBigType_Name"));
    QString listed = label;
    const QString bigTerm = QStringLiteral(" and MaterialBigType_ID=") + SQLLang.Quote(scope.bigType) + QLatin1Char(' ');
    bool midChosen = false;
    if (fillYes(SysPara.FourDir) && TMVarsMsg::AskYesNo(QStringLiteral("选择 中类 吗？")) == IDYES) {
        const PickedRow mid = shared::PickMidType(QString(), bigTerm);
        if (mid) {
            scope.midType = mid.text(QStringLiteral("MidType_ID"));
            label += QStringLiteral("->") + mid.text(QStringLiteral("MidType_Name"));
            listed = mid.text(QStringLiteral("MidType_Name"));
            midChosen = true;
        }
    }
    if ((midChosen || !fillYes(SysPara.FourDir)) && TMVarsMsg::AskYesNo(QStringLiteral("选择 小类 吗？")) == IDYES) {
        const QString cond = midChosen ? bigTerm + QStringLiteral(" and MidType_ID=") + SQLLang.Quote(scope.midType) + QLatin1Char(' ')
                                       : bigTerm;
        const PickedRow tiny = shared::PickTinyType(QString(), cond);
        if (tiny) {
            scope.tinyType = tiny.text(QStringLiteral("MaterialTinyType_ID"));
            label += QStringLiteral("->") + tiny.text(QStringLiteral("MaterialTinyType_Name"));
            listed = tiny.text(QStringLiteral("MaterialTinyType_Name"));
        }
    }
    if (!StartSheetWith(store, QStringLiteral("按类别")))
        return;
    lBigType->setText(label);
    lBigType->setVisible(true);
    FillFromStock(scope, listed);
}

void TChkIn_F::btnAgentSaleClick()
{
    const PickedRow store = shared::PickStore(eStorePos_ID->text(), unitCondition());
    if (!store)
        return;
    FillScope scope;
    scope.agentSale = true;
    QString listed = store.text(QStringLiteral("StorePos_Name"));
    if (TMVarsMsg::AskYesNo(QStringLiteral("按") + SysPara.OriginTitle + QStringLiteral("分别盘点吗？")) == IDYES) {
        const PickedRow origin = shared::PickCreateAddr(QString(), QString());
        scope.origin = origin.text(QStringLiteral("Create_Addr"));
        if (scope.origin.isEmpty())
            return;
        listed = scope.origin;
    }
    if (!StartSheetWith(store, QStringLiteral("代理") + SysPara.GoodsTitle))
        return;
    lBigType->setVisible(false);
    FillFromStock(scope, listed);
}

void TChkIn_F::btnAddWarePosClick()
{
    const PickedRow store = shared::PickStore(eStorePos_ID->text(), unitCondition());
    if (!store)
        return;
    const PickedRow ware = shared::PickWareNo(QString(), QString());
    const QString wareNo = ware.text(QStringLiteral("Ware_No"));
    if (!ware || wareNo.isEmpty())
        return;
    if (!StartSheetWith(store, QStringLiteral("按柜组")))
        return;
    lBigType->setText(wareNo);
    lBigType->setVisible(true);
    FillScope scope;
    scope.wareNo = wareNo;
    FillFromStock(scope, wareNo);
}

bool TChkIn_F::FillFromStock(const FillScope& scope, const QString& listedName)
{
    eChk_Date->setEnabled(false);
    FillRequest r;
    r.unit = DBVar->CurComUnit_ID;
    r.store = eStorePos_ID->text().trimmed();
    r.scope = scope;
    r.date = eChk_Date->date();
    r.today = TMVarsFormat::LogDateValue;
    r.byBatch = fillYes(SysPara.ListByBatNo);
    r.byValidDate = fillYes(SysPara.ChkValidDate);
    r.inAudit = fillYes(SysPara.Need_InAudit);
    r.outAudit = fillYes(SysPara.NeedAudit);
    DBVar->StepBusy(10);
    const std::optional<QList<FillRow>> rows = inventory::FillFromStock(r);
    if (!rows) {
        DBVar->EndBusy();
        return false;
    }
    const int n = int(rows->size());
    {
        // Thousands of rows: the cells are written with the model quiet, the view told once.
        const QSignalBlocker quiet(StringGrid1);
        TMVarsGrid::ClearGridRows(StringGrid1, qMax(2, n + 1));
        QAbstractItemModel* model = StringGrid1->model();
        {
            const QSignalBlocker still(model);
            const QList<shared::LineColumn>& columns = lineGrid().columns();
            const bool amounts = isShown(LineRole::Amt);
            QVariant background;
            if (CurOperator.GridColor.isValid())
                background = QBrush(CurOperator.GridColor);
            for (int i = 0; i < n; ++i) {
                const FillRow& f = rows->at(i);
                const int row = i + 1;
                StringGrid1->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
                for (int c = 0; c < columns.size(); ++c) {
                    const shared::LineColumn& column = columns[c];
                    QString text;
                    switch (column.role) {
                    case LineRole::GoodsId: text = f.goods; break;
                    case LineRole::GoodsName: text = f.name; break;
                    case LineRole::Unit: text = f.unit; break;
                    case LineRole::Pattern: text = f.pattern; break;
                    case LineRole::Color: text = f.color; break;
                    case LineRole::BatchNo: text = f.batch; break;
                    case LineRole::ValidDate: text = f.validDate; break;
                    case LineRole::Origin: text = f.origin; break;
                    case LineRole::CostPrice: text = f.costPrice; break;
                    case LineRole::RefPrice: text = f.retailPrice; break;
                    case LineRole::RemainNum: text = f.book; break;
                    case LineRole::Amt: text = amounts ? f.amount : QString(); break;
                    default: break;
                    }
                    auto* it = new QTableWidgetItem(text);
                    it->setForeground(column.color);
                    it->setTextAlignment(column.align == shared::CellAlign::Right    ? Qt::AlignRight | Qt::AlignVCenter
                                         : column.align == shared::CellAlign::Centre ? Qt::AlignCenter
                                                                                     : Qt::AlignLeft | Qt::AlignVCenter);
                    if (background.isValid())
                        it->setData(Qt::BackgroundRole, background);
                    StringGrid1->setItem(row, c + 1, it);
                }
            }
            if (n == 0)
                applyCellLook(1);
        }
        emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
    }
    DBVar->EndBusy();
    btnAutoInChkNum->setEnabled(n > 0);
    btnAutoEqua->setEnabled(n > 0);
    RecalcTotals();
    lSelID->setText(listedName + QStringLiteral("  共计：") + QString::number(n) + QStringLiteral(" 行"));
    if (historical())
        TMVarsMsg::ShowInfo(QStringLiteral("提示：按盘点日期统计库存，本期库存数的截至日期为")
                            + TMVarsFormat::DateToText(eChk_Date->date()));
    RowEqualised = false;
    setModified(false);
    StringGrid1->setFocus();
    setCurrent(LineRole::Num, 1);
    return true;
}

void TChkIn_F::PickGoodsIntoRow()
{
    const int row = StringGrid1->currentRow();
    if (row < 1 || !StringGrid1->isEnabled())
        return;
    QString cond = noServiceItems(QStringLiteral("Material_ID"));
    if (pOprHint->text().contains(QStringLiteral("代理")))
        cond = QStringLiteral(" and IsAgentSale='是' ") + cond;
    const QString store = eStorePos_ID->text().trimmed();
    const bool byBatch = fillYes(SysPara.ListByBatNo);
    const PickedRow p = byBatch ? shared::PickGoodsByBatch(cell(LineRole::GoodsId, row),
                                                          cond + QStringLiteral(" and StorePos_ID=") + SQLLang.Quote(store)
                                                              + QLatin1Char(' '))
                                : shared::PickGoods(cell(LineRole::GoodsId, row), cond, QLatin1Char('M'));
    if (!p)
        return;
    const QString goods = p.text(QStringLiteral("Material_ID"));
    const QSignalBlocker quiet(StringGrid1);
    setCell(LineRole::BarNo, row, p.text(fillYes(SysPara.SelfNoOnScan) ? QStringLiteral("SelfDef_No") : QStringLiteral("Bar_No")));
    setCell(LineRole::GoodsId, row, goods);
    setCell(LineRole::GoodsName, row, p.text(QStringLiteral("Material_Name")));
    setCell(LineRole::Unit, row, p.text(QStringLiteral("MaterialUnit_Name")));
    setCell(LineRole::Pattern, row, p.text(QStringLiteral("Material_Pattern")));
    setCell(LineRole::Color, row, p.text(QStringLiteral("Color_Name")));
    setCell(LineRole::Origin, row, p.text(QStringLiteral("Create_Addr")));
    setCell(LineRole::CostPrice, row, TMVarsFormat::FormatAmtPlain(p.text(QStringLiteral("Cost_Price"))));
    setCell(LineRole::RefPrice, row, TMVarsFormat::FormatAmtPlain(p.text(QStringLiteral("Retail_Price"))));
    if (byBatch) {
        setCell(LineRole::BatchNo, row, p.text(QStringLiteral("Batch_No")));
        setCell(LineRole::ValidDate, row, p.text(QStringLiteral("Valid_Date")));
        const double n = p.num(QStringLiteral("Remain_Num"));
        setCell(LineRole::RemainNum, row, TMVarsFormat::FormatNum(n));
        if (isShown(LineRole::Amt))
            setCell(LineRole::Amt, row, TMVarsFormat::FormatAmtPlain(n * p.num(QStringLiteral("Unit_Price"))));
    }
    const bool amounts = isShown(LineRole::Amt);
    if (historical() || !byBatch) {
        if (const std::optional<LineBook> b = BookOfLine(goods, store, cell(LineRole::BatchNo, row), eChk_Date->date(),
                                                         TMVarsFormat::LogDateValue, amounts)) {
            setCell(LineRole::RemainNum, row, b->book);
            if (amounts)
                setCell(LineRole::Amt, row, b->amount);
        }
    }
    // A picked line is taken as counted at its book quantity.
    setCell(LineRole::Num, row, cell(LineRole::RemainNum, row));
    RecalcTotals();
    setCurrent(LineRole::Num, row);
}

void TChkIn_F::LookupByBarcode()
{
    const int row = StringGrid1->currentRow();
    if (row < 1 || FillMode == u'Y' || !isShown(LineRole::BarNo))
        return;
    const QString code = cell(LineRole::BarNo, row).trimmed();
    if (code.isEmpty())
        return;
    const QString key = fillYes(SysPara.SelfNoOnScan) ? QStringLiteral("SelfDef_No") : QStringLiteral("Bar_No");
    QVariantMap goods = shared::DocLineGrid::ReadGoods(key + QStringLiteral("=?"), {code});
    if (goods.isEmpty())
        return;
    const auto g = [&goods](const char* f) { return goods.value(QLatin1String(f)).toString().trimmed(); };
    const QString id = g("Material_ID");
    const QString store = eStorePos_ID->text().trimmed();
    const QSignalBlocker quiet(StringGrid1);
    setCell(LineRole::GoodsId, row, id);
    setCell(LineRole::GoodsName, row, g("Material_Name"));
    setCell(LineRole::Unit, row, g("MaterialUnit_Name"));
    setCell(LineRole::Pattern, row, g("Material_Pattern"));
    setCell(LineRole::Color, row, g("Color_Name"));
    setCell(LineRole::Origin, row, g("Create_Addr"));
    setCell(LineRole::CostPrice, row, TMVarsFormat::FormatAmtPlain(g("Cost_Price")));
    setCell(LineRole::RefPrice, row, TMVarsFormat::FormatAmtPlain(g("Retail_Price")));
    const bool amounts = isShown(LineRole::Amt);
    if (historical()) {
        if (const std::optional<LineBook> b = BookOfLine(id, store, QString(), eChk_Date->date(), TMVarsFormat::LogDateValue, true)) {
            setCell(LineRole::RemainNum, row, b->book);
            if (amounts)
                setCell(LineRole::Amt, row, b->amount);
        }
    } else {
        if (const std::optional<QString> n = TDBVar::GetStockNum(id, store))
            setCell(LineRole::RemainNum, row, *n);
        if (amounts) {
            QString amount;
            TDBVar::GetStockAtDate(true, TMVarsFormat::DateToText(eChk_Date->date()), id, store, QString(), QString(),
                                   QString(), &amount);
            setCell(LineRole::Amt, row, amount);
        }
    }
    // A scanned line waits for its count.
    setCell(LineRole::Num, row, QString());
    RecalcTotals();
    setCurrent(LineRole::Num, row);
}

void TChkIn_F::RefreshBooks()
{
    const QString store = eStorePos_ID->text().trimmed();
    QList<int> rows;
    QStringList goods;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsId, r).trimmed().isEmpty() && !cell(LineRole::GoodsName, r).trimmed().isEmpty()) {
            rows << r;
            goods << cell(LineRole::GoodsId, r).trimmed();
        }
    DBVar->StepBusy(10);
    const QSignalBlocker quiet(StringGrid1);
    if (fillYes(SysPara.ListByBatNo)) {
        for (int r : rows)
            if (const std::optional<QString> n = TDBVar::GetBatchStockNum(cell(LineRole::GoodsId, r).trimmed(), store,
                                                                        cell(LineRole::BatchNo, r).trimmed()))
                setCell(LineRole::RemainNum, r, TMVarsFormat::FormatNum(*n));
    } else if (const std::optional<QStringList> nums = TDBVar::GetStockNums(goods, store)) {
        for (int i = 0; i < rows.size(); ++i)
            setCell(LineRole::RemainNum, rows[i], TMVarsFormat::FormatNum(nums->value(i)));
    }
    DBVar->EndBusy();
}

void TChkIn_F::btnMateBadClick()
{
    if (!DBVar->HasRight(QStringLiteral("X9")))
        return;
    DBVar->OutKind = QLatin1Char('B');
    shared::OpenedWindow w = shared::OpenedWindow::create(QStringLiteral("TOutMemo_F"), QStringLiteral("OutMemoBao_F"), this);
    if (!w)
        return;
    w.call("SetupOutMemoGrid");
    w.widget()->setWindowTitle(SysPara.GoodsTitle + QStringLiteral("报损"));
    w.hide(QStringLiteral("lRetireHint"));
    w.setField("OutMode", QStringLiteral("3"));
    w.press(QStringLiteral("btnAdd"));
    w.setText(QStringLiteral("eClientType_ID"), QStringLiteral("00"));
    w.call("SetupDamageMode");
    w.call("ShowSourcePaperMenus", {false});
    w.hide(QStringLiteral("btnBill"));
    w.hide(QStringLiteral("btnQry"));
    DBVar->DocSaved = false;
    w.execAndFree();
    DBVar->SetFuncCaption(windowTitle());
    if (DBVar->DocSaved && StringGrid1->isEnabled())
        RefreshBooks();
}

} // namespace inventory
