// TOutMemo_F: the save's checks, the line prices and the goods look-up routes. The rules live in
// outvalidate, outstockcheck, outpricing and outlookup; the window reads its controls into the
// draft, writes back what the rules changed and puts the focus where a check failed.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/coderesult.h"
#include "core/linegrid.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"
#include "sales/outlookup.h"
#include "sales/outmemorules.h"
#include "sales/outpricing.h"
#include "sales/outvalidate.h"
#include "sales/salesoutsaver.h"
#include "sales/toutmemo_f.h"
#include "shared/docentry/tselbytype_f.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/gridroutines.h"

namespace sales {

namespace {

bool tcYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

void tcSetText(QLineEdit* e, const QString& text)
{
    if (e && e->text() != text)
        e->setText(text);
}

}  // namespace

QString TOutMemo_F::PriceTitle() const
{
    const QTableWidgetItem* h = StringGrid1->horizontalHeaderItem(col(LineRole::PriceBefore));
    return h ? h->text().trimmed() : QString();
}

DocLine TOutMemo_F::LineAt(int row) const
{
    DocLine l;
    l.row = row;
    for (const OutColumnRule& c : OutColumns())
        l.set(c.role, cell(c.role, row));
    return l;
}

void TOutMemo_F::SetLine(int row, const DocLine& l)
{
    while (StringGrid1->rowCount() <= row) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(StringGrid1->rowCount() - 1);
    }
    DocLine at = l;
    at.row = row;
    WriteLines({at});
}

int TOutMemo_F::SplitShortLine(int shortRow)
{
    DocLines lines = ReadLines();
    const int row = OutSplitShortLine(lines, shortRow);
    StringGrid1->setRowCount(int(lines.size()) + 1);
    applyCellLook(1);
    for (int r = 1; r <= lines.size(); ++r)
        SetLine(r, lines[r - 1]);
    TMVarsGrid::NumberGridRows(StringGrid1);
    return row;
}

OutCheckView TOutMemo_F::CheckView() const
{
    OutCheckView v;
    v.windowVisible = isVisible();
    v.loadedOutDate = QDate::fromString(LoadedDate, Qt::ISODate);
    if (Mode != QLatin1Char('A') && LoadedAmtMode.trimmed() == QLatin1String("-1"))
        v.cardTakenAsLoaded = TMVarsFormat::SafeStrToFloat(LoadedRealAmt);
    v.storeShown = shownOn(eStorePos_ID);
    v.storeName = eStorePos_Name->text().trimmed();
    v.clientTypeShown = shownOn(eClientType_ID);
    v.clientShown = shownOn(eClient_ID2) || shownOn(mClient_Name);
    v.bizTypeShown = shownOn(eoBizType_ID);
    if (v.bizTypeShown)
        v.bizTypeName = OutBizTypeName(eoBizType_ID->text());
    if (shownOn(eTrafficMode_ID))
        v.trafficModeName = OutTrafficModeName(eTrafficMode_ID->text());
    v.targetStoreShown = shownOn(eStorePos_ID2);
    v.realAmtShown = shownOn(eOReal_Amt);
    v.vehicleShown = shownOn(pCar);
    v.auditChosen = eAudit_State->currentIndex() >= 0;
    v.paymentGridShown = shownOn(StringGridAmtMode);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lOShould_Amt")))
        v.shouldLabel = l->text().trimmed();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lOReal_Amt")))
        v.realLabel = l->text().trimmed();
    v.lineStoreShown = colShown(LineRole::StoreName);
    v.batchShown = colShown(LineRole::OBatNo);
    v.remarkShown = colShown(LineRole::RowRemark);
    v.lowestShown = colShown(LineRole::LowestPrice);
    v.col11Title = PriceTitle();
    v.restrictWN = TDBVarUnit::HasRight(QStringLiteral("WN"));
    v.rightP4 = TDBVarUnit::HasRight(QStringLiteral("P4"));
    v.sourcePaperCaption = Draft().paperLabel;
    v.pickGoodsLot = [this](SalesOutDraft& d, const QString& condition, int targetRow) {
        auto* self = const_cast<TOutMemo_F*>(this);
        self->ApplyCheckedDraft(d);
        self->PickGoodsLot(condition, targetRow);
        d = Draft();
    };
    return v;
}

void TOutMemo_F::ApplyCheckedDraft(const SalesOutDraft& d)
{
    tcSetText(eClientType_ID, d.clientTypeId);
    tcSetText(eClient_ID2, d.clientId2);
    if (SysPara.SysModel == 1)
        tcSetText(mClient_Name, d.clientName);
    tcSetText(eAmtMode_ID, d.amtModeId);
    tcSetText(eoBizType_ID, d.oBizTypeId);
    tcSetText(eTrafficMode_ID, d.trafficModeId);
    tcSetText(eTraffic_Fee, d.trafficFee);
    tcSetText(eOShould_Amt, d.oShouldAmt);
    tcSetText(eOReal_Amt, d.oRealAmt);
    tcSetText(eClient_Prize, d.clientPrize);
    tcSetText(eIndividual_Integral, d.individualIntegral);
    tcSetText(eProduct_AddCent, d.productAddCent);
    tcSetText(eEnlist_AddCent, d.enlistAddCent);
    tcSetText(eHalve_Enjoyment, d.halveEnjoyment);
    tcSetText(eOther_AddCent, d.otherAddCent);
    tcSetText(eIntegral_Consume, d.integralConsume);
    tcSetText(eBalance_Integral, d.balanceIntegral);
    tcSetText(eOut_Name, d.outName);
    for (int i = 0; i < d.lines.size(); ++i)
        SetLine(i + 1, d.lines[i]);
    ApplyCreatedDraft(d);
}

bool TOutMemo_F::ValidateOutMemo(SalesOutDraft& d)
{
    const std::optional<Fault> f = sales::ValidateOutMemo(d, CheckView());
    ApplyCheckedDraft(d);
    if (f)
        ReportOutFault(*f);
    return f.has_value();
}

void TOutMemo_F::ReportOutFault(const Fault& f)
{
    ReportFault(this, f, [this](int row, int col) {
        StringGrid1->setFocus();
        if (row < StringGrid1->rowCount())
            StringGrid1->setCurrentCell(row, col);
    });
}

bool TOutMemo_F::ValidateOutMemo()
{
    SalesOutDraft d = Draft();
    return ValidateOutMemo(d);
}

OutRouteEnv TOutMemo_F::RouteEnv() const
{
    OutRouteEnv env;
    env.outKind = OutKind;
    env.docTypeCode = DocTypeCode;
    env.headerStore = eStorePos_ID->text().trimmed();
    env.headerStoreShown = shownOn(eStorePos_ID);
    env.client = eClient_ID2->text().trimmed();
    env.bizId = eoBizType_ID->text().trimmed();
    env.bizName = OutBizTypeName(env.bizId);
    env.totalAgio = eTotalOut_Agio->text().trimmed();
    env.outTax = eOut_Tax->currentText().trimmed();
    env.defaultQty = DefaultQtyText;
    env.col27Shown = colShown(LineRole::PriorPrice);
    env.heldShown = colShown(LineRole::HoldNum);
    env.paperLabel = lPaper_No->text();
    env.paperNo = ePaper_No->text().trimmed();
    return env;
}

void TOutMemo_F::FinishLine(int row, bool fromPoints)
{
    DocLine l = LineAt(row);
    if (OutFinishLine(l, RouteEnv(), fromPoints))
        StringGrid1->setCurrentCell(row, col(LineRole::Num) + 1);
    SetLine(row, l);
    RecalcTotals(true);
    for (QWidget* b : {static_cast<QWidget*>(btnOK), static_cast<QWidget*>(btnAgio), static_cast<QWidget*>(btnSetTax)})
        b->setEnabled(true);
    ShowGoodsRemark(l.text(LineRole::GoodsId));
}

void TOutMemo_F::ShowGoodsRemark(const QString& goods)
{
    if (!tcYes(SysPara.OutPopDicRemark))
        return;
    if (const QString remark = OutGoodsRemark(goods); !remark.isEmpty())
        TMVarsMsg::ShowWarning(remark);
}

void TOutMemo_F::LookupScanCode()
{
    const int row = StringGrid1->currentRow();
    if (row < 1 || !colShown(LineRole::BarNo) || cell(LineRole::BarNo, row).trimmed().isEmpty())
        return;
    DocLine l = LineAt(row);
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B") && colShown(LineRole::BatchNo);
    const OutScan scan = OutScanLine(l, cell(LineRole::BarNo, row), tcYes(SysPara.SelfNoOnScan), byBatch, RouteEnv());
    if (scan.step == OutScan::Unknown)
        return;  // an unknown code changes nothing and says nothing
    if (scan.step == OutScan::NeedStore)
        return AskForStore();
    SetLine(row, l);
    if (scan.step == OutScan::NoBatch) {
        TMVarsMsg::ShowWarning(scan.message);
        return;
    }
    if (row == StringGrid1->rowCount() - 1) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(StringGrid1->rowCount() - 1);
        TMVarsGrid::NumberGridRows(StringGrid1);
    }
    RecalcTotals(true);
    ShowGoodsRemark(scan.goods);
    StringGrid1->setCurrentCell(row + 1, col(LineRole::BarNo));
    btnOK->setEnabled(true);
}

void TOutMemo_F::AskForStore()
{
    TMVarsMsg::ShowInfo(QStringLiteral("请先选择仓库"));
    eStorePos_ID->setFocus();
}

bool TOutMemo_F::RouteSearchText(const QString& condition, QString& text) const
{
    text.clear();
    if (!condition.isEmpty())
        return true;
    const int row = StringGrid1->currentRow();
    const LineRole c = roleOf(StringGrid1->currentColumn());
    if (!OutIsGoodsColumn(c) || row < 1)
        return false;
    text = SysPara.SysModel == 1 ? cell(LineRole::GoodsName, row) : cell(LineRole::GoodsId, row);
    return true;
}

void TOutMemo_F::FinishPickedLine(int row, DocLine l)
{
    OutCompletePickedLine(l, RouteEnv());
    SetLine(row, l);
    StringGrid1->setCurrentCell(row, col(LineRole::Num));
    if (!l.text(LineRole::GoodsId).trimmed().isEmpty())
        FinishLine(row, false);
}

void TOutMemo_F::PickGoodsLot(const QString& condition, int targetRow)
{
    const OutRouteEnv env = RouteEnv();
    const std::optional<QString> store = OutStoreFilter(env);
    if (!store)
        return AskForStore();
    int row = StringGrid1->currentRow();
    QString text;
    if (!RouteSearchText(condition, text))
        return;
    CodeResult.crFields.clear();
    const PickedRow f = shared::PickGoodsByBatch(text, OutLotPickCondition(env, *store, condition));
    if (f.text("Material_ID").isEmpty())
        return;
    if (!condition.isEmpty() && targetRow > 0) {
        row = SplitShortLine(targetRow - 1);
        StringGrid1->setCurrentCell(row, col(LineRole::Num));
    }
    DocLine l = LineAt(row);
    OutWritePickedLot(l, f, false);
    FinishPickedLine(row, l);
}

void TOutMemo_F::PickServiceItem(const QString& text, int /*targetRow*/)
{
    const int row = StringGrid1->currentRow();
    const LineRole c = roleOf(StringGrid1->currentColumn());
    if (row < 1)
        return;
    if (text.isEmpty() && !OutIsGoodsColumn(c))
        return;
    CodeResult.crFields.clear();
    const PickedRow f = shared::PickGoods(QString(), text, QLatin1Char('F'));
    if (f.text("Material_ID").isEmpty())
        return;
    DocLine l = LineAt(row);
    OutWriteServiceItem(l, f, RouteEnv());
    SetLine(row, l);
    StringGrid1->setCurrentCell(row, col(LineRole::Num));
    FinishLine(row, true);
}

void TOutMemo_F::PickEarlierSaleLine(const QString& condition, int targetRow)
{
    const OutRouteEnv env = RouteEnv();
    const std::optional<QString> store = OutStoreFilter(env, QStringLiteral("OStorePos_ID"));
    if (!store)
        return AskForStore();
    if (env.client.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请先选择客户"));
        eClient_ID2->setFocus();
        return;
    }
    int row = StringGrid1->currentRow();
    QString text;
    if (!RouteSearchText(condition, text))
        return;
    CodeResult.crFields.clear();
    const PickedRow f = shared::PickOutGoodsLine(text, OutEarlierSalePickCondition(env, *store, condition));
    if (f.text("Material_ID").isEmpty())
        return;
    if (!condition.isEmpty() && targetRow > 0)
        row = SplitShortLine(targetRow - 1);
    DocLine l = LineAt(row);
    OutWritePickedLot(l, f, true);
    ReturnSourceNo = f.text("OutBase_No");
    OutReadLineStock(l);
    FinishPickedLine(row, l);
}

void TOutMemo_F::RefreshLineStores()
{
    const QString store = eStorePos_ID->text().trimmed();
    if (auto* h = StringGrid1->horizontalHeaderItem(col(LineRole::RemainNum)))
        h->setText(store.isEmpty() ? QStringLiteral("总库存数") : QStringLiteral("库存数"));
    DocLines lines = ReadLines();
    OutSetLinesStore(lines, store, eStorePos_Name->text().trimmed());
    WriteLines(lines);
}

void TOutMemo_F::PickLineStore()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickStore(cell(LineRole::StoreId, row),
                           QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '));
    const QString id = picked.text("StorePos_ID");
    if (!picked || id.isEmpty())
        return;
    eStorePos_ID->setText(id);
    DocLine l = LineAt(row);
    OutSetLineStore(l, id, picked.text("StorePos_Name"), RouteEnv());
    SetLine(row, l);
}

void TOutMemo_F::LocateLineByGoods()
{
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickGoods(QString(), QString(), QLatin1Char('M'));
    const QString id = picked.text("Material_ID");
    if (id.isEmpty())
        return;
    LastLocatedCode = id;
    TMVarsGrid::LocateGridRow(id, StringGrid1, col(LineRole::GoodsId));
}

void TOutMemo_F::SelectLinesByCategory()
{
    const shared::SelByTypeResult chosen = shared::SelectGoodsByType(this, NSelByType->text(), QString());
    if (chosen.kind < 0 || chosen.records.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OutRouteEnv env = RouteEnv();
    const auto taken = [this] {
        const int r = StringGrid1->currentRow();
        return !cell(LineRole::GoodsId, r).trimmed().isEmpty() || !cell(LineRole::GoodsName, r).trimmed().isEmpty();
    };
    if (StringGrid1->currentRow() < 1)
        StringGrid1->setCurrentCell(qMax(1, StringGrid1->rowCount() - 1), col(LineRole::GoodsId));
    int added = 0;
    // Backwards, each goods put at the current row, leaves the lines in the dialog's order.
    for (int i = int(chosen.records.size()) - 1; i >= 0; --i) {
        if (taken())
            TMVarsGrid::InsertGridRow(StringGrid1);
        else if (chosen.kind != 1)
            StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(1);
        const int row = StringGrid1->currentRow();
        DocLine l = LineAt(row);
        OutFillGoodsLine(l, OutGoodsOfRecord(chosen.records[i]), env, false);
        SetLine(row, l);
        ++added;
        if (chosen.kind == 1)
            break;
    }
    QApplication::restoreOverrideCursor();
    shared::FillMateGroupNums(StringGrid1, col(LineRole::GoodsId), qMax(1, added), col(LineRole::Num), col(LineRole::GoodsName));
    if (!cell(LineRole::GoodsName, StringGrid1->currentRow()).trimmed().isEmpty())
        StringGrid1->setCurrentCell(StringGrid1->currentRow(), col(LineRole::Num));
    TMVarsGrid::NumberGridRows(StringGrid1);
    RecalcTotals(true);
    btnOK->setEnabled(true);
}

void TOutMemo_F::eoBizType_IDChange()
{
    if (tcYes(SysPara.JobPriceSale) && TDBVarUnit::HasRight(QStringLiteral("P2")) && !tcYes(SysPara.JobHideRetail))
        StringGrid1->setColumnWidth(col(LineRole::RefPrice), 60);
    const QString id = eoBizType_ID->text().trimmed();
    const QString title = OutPriceTitle(id, OutBizTypeName(id));
    if (!title.isEmpty())
        if (auto* h = StringGrid1->horizontalHeaderItem(col(LineRole::PriceBefore)))
            h->setText(title);
}

void TOutMemo_F::ChooseBizType()
{
    const bool ret = OutKind == u'Y';
    const PickedRow picked = shared::PickBizType(ret ? QString() : eoBizType_ID->text(),
                             ret ? QStringLiteral(" and oBizType_ID='5' ") : QStringLiteral(" and oBizType_ID<>'5' "));
    if (!picked)
        return;
    const QString id = picked.text("oBizType_ID");
    if (id.isEmpty())
        return;
    const QString before = PriceTitle();
    eoBizType_ID->setText(id);
    eoBizType_IDChange();
    if (PriceTitle() != before)
        RepriceByBizType(id);
}

void TOutMemo_F::RepriceByBizType(const QString& bizId)
{
    DocLines lines = ReadLines();
    if (!sales::RepriceByBizType(lines, bizId, OutBizTypeName(bizId), PriceTitle(), SysPara.SysModel == 1))
        return;
    WriteLines(lines);
    RecalcTotals(true);
}

void TOutMemo_F::ApplyTotalAgio()
{
    DocLines lines = ReadLines();
    const QString text = eTotalOut_Agio->text().trimmed();
    if (!sales::ApplyTotalAgio(lines, text, WO || TDBVarUnit::HasRight(QStringLiteral("WO")))) {
        if (!text.isEmpty())
            eTotalOut_Agio->setFocus();
        return;
    }
    WriteLines(lines);
    RecalcTotals(true);
}

void TOutMemo_F::SetupCheckCommands()
{
    connect(btnAgio, &QPushButton::clicked, this, &TOutMemo_F::ApplyTotalAgio);
    connect(eoBizType_ID, &QLineEdit::textChanged, this, [this] { eoBizType_IDChange(); });
    disconnect(btnLoc, &QPushButton::clicked, nullptr, nullptr);
    connect(btnLoc, &QPushButton::clicked, this, &TOutMemo_F::LocateLineByGoods);
    if (auto* loc = findChild<QAction*>(QStringLiteral("NLoc"))) {
        disconnect(loc, &QAction::triggered, nullptr, nullptr);
        connect(loc, &QAction::triggered, this, &TOutMemo_F::LocateLineByGoods);
    }
    disconnect(NSelByType, &QAction::triggered, nullptr, nullptr);
    connect(NSelByType, &QAction::triggered, this, &TOutMemo_F::SelectLinesByCategory);
    const auto lineGoods = [this] {
        const int r = StringGrid1->currentRow();
        return r >= 1 ? std::tuple{cell(LineRole::GoodsId, r).trimmed(), cell(LineRole::GoodsName, r).trimmed(), cell(LineRole::Pattern, r).trimmed(),
                                   cell(LineRole::StoreId, r).trimmed()}
                      : std::tuple<QString, QString, QString, QString>{};
    };
    if (auto* outHis = findChild<QAction*>(QStringLiteral("NOutHis"))) {
        disconnect(outHis, &QAction::triggered, nullptr, nullptr);
        connect(outHis, &QAction::triggered, this, [lineGoods] {
            const auto [id, name, spec, store] = lineGoods();
            shared::ShowGoodsOutHis(id, name, store);
        });
    }
    NHoldNum = new QAction(QStringLiteral("预留数量"), PopupMenu1);
    NHoldNum->setObjectName(QStringLiteral("NHoldNum"));
    PopupMenu1->addAction(NHoldNum);
    connect(NHoldNum, &QAction::triggered, this, [lineGoods] {
        const auto [id, name, spec, store] = lineGoods();
        shared::ShowHoldNum(id, name + spec);
    });
    NSelFW = new QAction(QStringLiteral("选择服务项目"), PopupMenu1);
    NSelFW->setObjectName(QStringLiteral("NSelFW"));
    PopupMenu1->addAction(NSelFW);
    connect(NSelFW, &QAction::triggered, this, [this] { PickServiceItem(QStringLiteral(" "), 0); });
}

}  // namespace sales
