// TOutMemo_F for a saved document: the set-up per mode and the filling through the loader.

#include <QAction>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <utility>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "sales/outmemoloader.h"
#include "sales/outmemolinesql.h"
#include "sales/toutmemo_f.h"

namespace sales {

namespace {

bool reopenYes(const QString& v) { return v == QLatin1String("Y"); }

QString reopenRowText(const QVariantMap& row, const char* field)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return it.value().toString().trimmed();
    return {};
}

} // namespace

// The boxes of a saved document that the new-document screen does without: the source paper and
// the menu items the modes hide. Made once, on first use; the rest the window made at creation.
void TOutMemo_F::EnsureReopenControls()
{
    TOutMemo_F* f = this;
    if (f->findChild<QWidget*>(QStringLiteral("pReopenHead")))
        return;
    auto* head = new QWidget(f->pHead);
    head->setObjectName(QStringLiteral("pReopenHead"));
    SetControlTag(head, -1);
    auto* hg = new QGridLayout(head);
    hg->setContentsMargins(0, 0, 0, 0);
    FormBuilder b(head, hg);
    if (!f->findChild<QWidget*>(QStringLiteral("pPactHold"))) {
        auto* paper = new QWidget(head);
        paper->setObjectName(QStringLiteral("pPactHold"));
        SetControlTag(paper, -1);
        auto* pl = new QHBoxLayout(paper);
        auto* lPaper = new QLabel(QStringLiteral("报价单号"), paper);
        lPaper->setObjectName(QStringLiteral("lPaper_No"));
        auto* ePaper = new QLineEdit(paper);
        ePaper->setObjectName(QStringLiteral("ePaper_No"));
        pl->addWidget(lPaper);
        pl->addWidget(ePaper);
        paper->setVisible(false);
        hg->addWidget(paper, b.row(), 0, 1, 2);
    }
    headGrid()->addWidget(head, 8, 0, 1, 6);

    // Menu items of the grid menu that the modes hide.
    for (const auto& [name, caption] : {std::pair{"NPosition", "定位"}, std::pair{"NHelp", "帮助"},
                                        std::pair{"NZero", "单据清零/作废"},
                                        std::pair{"NInvoiceNum", "浏览销售开票信息"}}) {
        if (f->findChild<QAction*>(QString::fromLatin1(name)))
            continue;
        QAction* a = f->PopupMenu1->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (QByteArray(name) == "NInvoiceNum")
            a->setVisible(false);
    }
}

void TOutMemo_F::ShowCarFields(bool visible)
{
    EnsureReopenControls();
    // The vehicle panel belongs to the repair edition.
    if (QWidget* car = findChild<QWidget*>(QStringLiteral("pCar")))
        car->setVisible(visible && SysPara.EditionNo == '4');
}

void TOutMemo_F::SetupReopenMode(QChar mode, const QString& kindName)
{
    EnsureReopenControls();
    const auto shown = [this](const char* name, bool on) { setControlVisible(QString::fromLatin1(name), on); };
    const auto enabled = [this](const char* name, bool on) { setControlEnabled(QString::fromLatin1(name), on); };
    const auto modify = [&](bool histPrice) {
        for (const char* n : {"btnOK", "btnAgio", "btnLoc", "btnSetTax"})
            enabled(n, true);
        if (histPrice)
            enabled("btnHisPrice", true);
        for (const char* n : {"btnInsert", "btnDelete"}) {
            shown(n, true);
            enabled(n, true);
        }
        TMVarsForms::EnableControls(this, false, 0);
        enabled("eAudit_State", false);
        enabled("ePaper_No", true);
        if (reopenYes(SysPara.SaleInvoiceNum))
            shown("NInvoiceNum", true);
    };
    switch (mode.unicode()) {
    case 'E':
        setWindowTitle(QStringLiteral("修改") + kindName);
        modify(true);
        break;
    case 'Q': {
        setWindowTitle(QStringLiteral("收欠款..."));
        // The received amount first in the tab order.
        QList<QWidget*> chain;
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (w != eOReal_Amt && (w->focusPolicy() & Qt::TabFocus))
                chain.append(w);
        QWidget* prev = eOReal_Amt;
        for (QWidget* w : chain) {
            QWidget::setTabOrder(prev, w);
            prev = w;
        }
        modify(false);
        for (QWidget* w : {static_cast<QWidget*>(eClient_ID2), static_cast<QWidget*>(mClient_Name),
                           static_cast<QWidget*>(eLeaguer_Card), static_cast<QWidget*>(eCo_Seller),
                           static_cast<QWidget*>(eClientType_ID), static_cast<QWidget*>(eOut_Date)})
            w->setEnabled(false);
        break;
    }
    case 'V':
        setWindowTitle(QStringLiteral("审核") + kindName);
        for (const char* n : {"btnOK", "StringGrid1", "eOutRemark", "eAudit_State"})
            enabled(n, true);
        for (const char* n : {"btnLoc", "NPosition", "NHelp", "NSplitNum"})
            shown(n, false);
        enabled("cbOtherAmtMode", false);
        break;
    case 'F':
        setWindowTitle(QStringLiteral("修改") + kindName + QStringLiteral(" 特殊项(付款方式、出库日期...)"));
        enabled("StringGrid1", true);
        shown("btnCancel", true);
        shown("btnOK", true);
        for (const char* n : {"btnOK", "eCo_Seller", "eTrafficMode_ID", "eAmtMode_ID", "eOut_Date", "eInvoice_No",
                              "eOutRemark", "eAmt", "eChange", "btnSetTax"})
            enabled(n, true);
        enabled("eOReal_Amt", TDBVarUnit::HasRight(QStringLiteral("WF")));
        for (const char* n : {"NHelp", "btnAgio", "NSplitNum", "NZero"})
            shown(n, false);
        enabled("eLeaguer_Card", false);
        break;
    default:
        setWindowTitle(QStringLiteral("浏览") + kindName);
        enabled("StringGrid1", true);
        for (const char* n : {"btnCancel", "btnOK", "NHelp", "btnAgio", "btnLoc", "NPosition", "NSplitNum", "btnHisPrice"})
            shown(n, false);
        for (const char* n : {"eLeaguer_Card", "eOutRemark", "cbOtherAmtMode"})
            enabled(n, false);
        break;
    }
    for (const auto& [item, button] : {std::pair{"NInsert", btnInsert}, std::pair{"NDelete", btnDelete}})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(item))) {
            a->setVisible(!button->isHidden());
            a->setEnabled(button->isEnabled());
        }
}

void TOutMemo_F::LoadSaved(const QVariantMap& listed, const QString& modeText)
{
    Loaded = false;
    const QChar mode = modeText.isEmpty() ? QLatin1Char('0') : modeText.at(0);
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // A lean list holds only some of the line's columns: the whole line is read by its key.
    const QVariantMap row = OutLineRecord(unit, listed);
    const auto field = [&row](const char* name) { return reopenRowText(row, name); };
    Reopened = true;
    EnsureReopenControls();
    // The grid is laid out for the document's own kind, whatever kind the caller stood on.
    DocTypeCode = field("oBillType_ID").isEmpty() ? QStringLiteral("1") : field("oBillType_ID");
    static const QHash<QString, QChar> kindLetters{{QStringLiteral("1"), QLatin1Char('N')}, {QStringLiteral("2"), QLatin1Char('K')},
                                                   {QStringLiteral("3"), QLatin1Char('B')}, {QStringLiteral("4"), QLatin1Char('Y')},
                                                   {QStringLiteral("5"), QLatin1Char('D')}};
    const QChar callerKind = TDBVarUnit::OutKind;
    TDBVarUnit::OutKind = kindLetters.value(DocTypeCode, QLatin1Char('N'));
    SetupOutMemoGrid();
    TDBVarUnit::OutKind = callerKind;
    ShowCarFields(true);
    ShowSourcePaperMenus(false);
    SetupReopenMode(mode, field("oBillType_Name"));

    pOprHint->setVisible(false);
    FillSavedHeader(row, mode == u'V');
    OutMemoLoaded loaded;
    if (!FillSavedDocument(mode, true, loaded))
        return;
    const SalesOutDraft& d = loaded.draft;

    auto* other = findChild<QCheckBox*>(QStringLiteral("cbOtherAmtMode"));
    auto* payments = findChild<QTableWidget*>(QStringLiteral("StringGridAmtMode"));
    if (d.otherAmtMode && other && payments) {
        other->setChecked(true);
        payments->setVisible(true);
        if (!d.payments.isEmpty())
            payments->setRowCount(int(d.payments.size()) + 1);
        for (int r = 1; r <= int(d.payments.size()); ++r) {
            const PaymentRow& p = d.payments[r - 1];
            const QStringList cells{QString::number(r), p.name, p.id, p.amount, p.remark};
            for (int c = 0; c < cells.size(); ++c)
                SetGridCell(payments, c, r, cells[c]);
        }
        payments->setCurrentCell(1, 0);
    }
    // The line key column current, as the reopener left it before the grid was filled.
    {
        const QSignalBlocker quiet(StringGrid1->selectionModel());
        StringGrid1->selectionModel()->setCurrentIndex(
            StringGrid1->model()->index(StringGrid1->rowCount() > 1 ? 1 : 0, col(LineRole::LineKey)), QItemSelectionModel::NoUpdate);
    }
    Loaded = true;
    setModified(false);
}

// The header boxes from a saved document's row: source paper, audit fields (their pickers only in
// an audit window), date, vehicle, number and the further texts.
void TOutMemo_F::FillSavedHeader(const QVariantMap& row, bool auditPickers)
{
    const auto field = [&row](const char* name) { return reopenRowText(row, name); };
    auto* lPaper = findChild<QLabel*>(QStringLiteral("lPaper_No"));
    auto* ePaper = findChild<QLineEdit*>(QStringLiteral("ePaper_No"));
    Q_ASSERT(lPaper && ePaper);
    for (const auto& [name, label] : {std::pair{"Pact_No", "合同编号"}, std::pair{"Hold_No", "预留单号"},
                                      std::pair{"Price_No", "报价单号"}}) {
        if (field(name).isEmpty())
            continue;
        lPaper->setText(QString::fromUtf8(label));
        ePaper->setText(field(name));
        setControlVisible(QStringLiteral("pPactHold"), true);
        setControlVisible(QStringLiteral("pPactAudit"), true);
    }
    const bool audit = reopenYes(SysPara.NeedAudit);
    for (const char* n : {"lAudit_Man", "eAudit_Man", "lAudit_Date", "eAudit_Date"})
        setControlVisible(QString::fromLatin1(n), audit);
    lRetireHint->setVisible(false);
    eOut_Date->setDate(QDate::fromString(field("PerOut_Date").left(10), Qt::ISODate));
    if (QWidget* car = findChild<QWidget*>(QStringLiteral("pCar")); car && !car->isHidden()) {
        for (const auto& [box, name] : {std::pair{"eCar_Type", "Car_Type"}, std::pair{"eCar_No", "Car_No"},
                                        std::pair{"eFix_No", "Fix_No"}, std::pair{"eDrawMate_Man", "DrawMate_Man"}})
            if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(box)))
                e->setText(field(name));
        if (auto* km = findChild<QLineEdit*>(QStringLiteral("eCar_KM")))
            km->setText(TMVarsFormat::FormatNum(field("Car_KM")));
        setControlEnabled(QStringLiteral("eFix_No"), false);
        setControlEnabled(QStringLiteral("eCar_No"), false);
    }
    eOutBase_No->setText(field("OutBase_No"));
    if (audit) {
        if (auto* man = findChild<QLineEdit*>(QStringLiteral("eAudit_Man")))
            man->setText(field("Audit_Man"));
        if (auto* date = findChild<QLineEdit*>(QStringLiteral("eAudit_Date")))
            date->setText(field("Audit_Date").left(10));
        const QString state = field("Audit_State");
        const int index = state == QStringLiteral("通过") ? 0 : state == QStringLiteral("不通过") ? 1 : 2;
        if (auto* box = findChild<QComboBox*>(QStringLiteral("eAudit_State")))
            box->setCurrentIndex(index);
        const bool manEdit = auditPickers && index < 2 && reopenYes(SysPara.AuditManEdit);
        const bool dateEdit = auditPickers && index < 2 && reopenYes(SysPara.AuditDateEdit);
        setControlVisible(QStringLiteral("eAudit_ManBtn"), manEdit);
        setControlVisible(QStringLiteral("eAudit_DateBtn"), dateEdit);
        setControlEnabled(QStringLiteral("eAudit_Man"), manEdit);
        setControlEnabled(QStringLiteral("eAudit_Date"), dateEdit);
    }
    eInvoice_No->setText(field("Invoice_No"));
    eOut_Name->setText(field("Out_Name"));
    if (reopenYes(SysPara.HandleManIsOpr))
        eOut_Name->setEnabled(false);
    for (const auto& [box, name] : {std::pair{"eChk_Man", "Chk_Man"}, std::pair{"eKeep_Man", "Keep_Man"},
                                    std::pair{"eAcc_Man", "Acc_Man"}, std::pair{"eCheck_Man2", "Check_Man"},
                                    std::pair{"eMediFlow_Code", "MediFlow_Code"}, std::pair{"eReceive_Man", "Receive_Man"},
                                    std::pair{"eCo_Seller", "Co_Seller"}})
        if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(box)))
            e->setText(field(name));
    eOutRemark->setPlainText(field("OutRemark"));
}

// The saved document of the number field through the loader: lines, client, payment, kind, rights,
// totals, points and the received amount; reopened: the reopener's rules (kind set-up, rebate,
// stock once per store), else the window's own. False when the loader could not read it.
bool TOutMemo_F::FillSavedDocument(QChar mode, bool reopened, OutMemoLoaded& loaded)
{
    OutMemoLoadView view;
    view.holdShown = colShown(LineRole::HoldNum);
    view.clientPrizeShown = reopened && shownOn(eClient_Prize);
    view.stockOncePerGoods = !reopened;
    if (!sales::LoadOutMemo(TDBVarUnit::CurComUnit_ID, eOutBase_No->text(), view, loaded))
        return false;
    const SalesOutDraft& d = loaded.draft;
    if (shownOn(eTotalOut_Agio))
        eTotalOut_Agio->setText(loaded.avgAgio);
    if (shownOn(eOut_Tax))
        eOut_Tax->setCurrentText(loaded.avgTax);

    // The kind first: its set-up lays the grid out again (a reopened window only).
    DocTypeCode = d.docTypeCode;
    if (reopened && DocTypeCode == QLatin1String("2"))
        SetupTransferMode();
    else if (reopened && DocTypeCode == QLatin1String("3"))
        SetupDamageMode();
    if (!d.lines.isEmpty())
        StringGrid1->setRowCount(int(d.lines.size()) + 1);
    if (!reopenYes(SysPara.ScanBar))
        StringGrid1->setColumnHidden(col(LineRole::BarNo), true);
    DocLines lines = d.lines;
    for (int r = 1; r <= int(lines.size()); ++r) {
        SetGridCell(StringGrid1, 0, r, QString::number(r));
        lines[r - 1].row = r;
    }
    WriteLines(lines);
    if (shownOn(cbCacuAgio))
        cbCacuAgio->setChecked(d.cacuAgio);
    eClientType_ID->setText(d.clientTypeId);
    eClientType_Name->setText(loaded.clientTypeName);
    eClient_ID2->setText(d.clientId2);
    eClient_Name->setText(d.clientName);
    eLeaguer_Card->setText(loaded.leaguerCard);
    if (SysPara.SysModel == 1)
        mClient_Name->setText(d.clientName);
    if (reopened && DocTypeCode == QLatin1String("2")) {
        eStorePos_ID2->setText(d.storePosId2);
        eStorePos_Name2->setText(d.clientName);
    }
    eStorePos_ID->setText(d.storePosId);
    eAmtMode_ID->setText(d.amtModeId);
    LoadedAmtMode = d.amtModeId;
    if (loaded.cardPayment) {
        eClient_ID2->setEnabled(false);
        eClientType_ID->setEnabled(false);
        eLeaguer_Card->setReadOnly(true);
    }
    eoBizType_ID->setText(d.oBizTypeId);
    eGet_Days->setText(d.getDays);
    if (loaded.bizReturn)
        eoBizType_ID->setEnabled(false);
    if (shownOn(cbIS_Invoice))
        cbIS_Invoice->setChecked(d.isInvoice);
    if (reopenYes(SysPara.ViewTraffic)) {
        eTrafficMode_ID->setText(d.trafficModeId);
        cbTraffic->setChecked(d.trafficToAmt);
        eTraffic_Fee->setText(d.trafficFee);
        if (mode == u'F' && !cbTraffic->isChecked())
            eTraffic_Fee->setEnabled(true);
    }
    if (shownOn(eClient_Prize) && !d.clientPrize.isEmpty())
        eClient_Prize->setText(d.clientPrize);
    if (!CurOperator.Power_P2)
        for (LineRole c : {LineRole::PriceBefore, LineRole::UnitPrice, LineRole::Amt})
            StringGrid1->setColumnHidden(col(c), true);
    if (!CurOperator.Power_P5)
        StringGrid1->setColumnHidden(col(LineRole::Agio), true);
    if (DocTypeCode == QLatin1String("2") || DocTypeCode == QLatin1String("5") || SysPara.EditionNo == '4')
        for (QWidget* w : {static_cast<QWidget*>(eClientType_ID), static_cast<QWidget*>(eClient_ID2),
                           static_cast<QWidget*>(mClient_Name), static_cast<QWidget*>(eCo_Seller)})
            w->setEnabled(false);
    RecalcTotals(false);

    // Points by the client's type.
    if (loaded.companyClient) {
        for (QWidget* w : {static_cast<QWidget*>(pScore), static_cast<QWidget*>(eLeaguer_Card)})
            w->setVisible(false);
        setControlVisible(QStringLiteral("lLeaguer_Card"), false);
    } else if (loaded.scorePanel) {
        for (QWidget* w : {static_cast<QWidget*>(pScore), static_cast<QWidget*>(eLeaguer_Card)})
            w->setVisible(true);
        setControlVisible(QStringLiteral("lLeaguer_Card"), true);
        for (const char* n : {"lBeginBalance", "eBeginBalance", "lEndBalance", "eEndBalance"})
            setControlVisible(QString::fromLatin1(n), false);
        eIndividual_Integral->setText(d.individualIntegral);
        eProduct_AddCent->setText(d.productAddCent);
        eEnlist_AddCent->setText(d.enlistAddCent);
        eHalve_Enjoyment->setText(d.halveEnjoyment);
        eOther_AddCent->setText(d.otherAddCent);
        eIntegral_Consume->setText(d.integralConsume);
        eBalance_Integral->setText(d.balanceIntegral);
    }
    LoadedDate = eOut_Date->date().toString(Qt::ISODate);
    eOReal_Amt->setText(d.oRealAmt);
    LoadedRealAmt = d.oRealAmt;
    UpdateOweAmount();

    eStorePos_ID->setEnabled(false);
    eStorePos_ID2->setEnabled(false);
    const bool admin = CurOperator.Operator_ID == QLatin1String("ADMIN");
    if (reopenYes(SysPara.AccDefAmt) && !admin)
        eOut_Date->setEnabled(false);
    if (reopened)
        StringGrid1->setColumnHidden(col(LineRole::PriorPrice), true);
    ShowClientDebts();
    ShowClientHistoryTotals();
    UpdateRebateLabels();
    if (!admin && TDBVarUnit::HasRight(QStringLiteral("WB")))
        eOut_Date->setEnabled(false);
    return true;
}

} // namespace sales
