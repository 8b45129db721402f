/*
 * Drives the window shared by the pre-sales papers: it builds the header, line columns and totals
 * from a PresalesFormNames, and derived forms vary it through that record and virtual methods.
 * Header codes form a chain of textChanged handlers: a card sets customer type and customer, a
 * customer sets name, card and total discount. Filling a line sets quantity, reference price,
 * stock and discount, and RecalcTotals() works out the amounts. For saving, CheckInput() takes a
 * Draft(), lets the checks complete it, shows the result and keeps it in m_checked, which
 * SaveNew() and SaveModified() then use; so the checks must run first.
 */
#include "presales/tpresalesform.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_stock.h"
#include "core/tsqllang.h"
#include "core/setup.h"
#include "core/tdbvar_para.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "presales/presalescalc.h"
#include "presales/presalessave.h"
#include "shared/docentry/docbottom.h"
#include "shared/docentry/unsaveddelete.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/partnerpickers.h"

namespace presales {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

// An exact match without trimming: a padded or lower-case value counts as no.
bool psYes(const QString& v) { return v == QLatin1String("Y"); }

// Read afresh on each call, so ticking cbCacuAgio takes effect with the next calculation.
CalcOptions calcOptions() { return {psYes(SysPara.CacuAgio), psYes(SysPara.CacuFitPrice)}; }

QString firstLineOf(const QString& file) { return TMVarsFiles::ReadFirstLine(Setup.AppPath + file); }

// The first row's values, trimmed; empty when there is none.
QStringList firstRowOf(const QString& sql, const QVariantList& values)
{
    // A failed query and an empty result both come back as an empty list. Callers read it with
    // value(i), which gives an empty string for a missing position instead of failing.
    QSqlQuery q(TMVarsSql::Connection());
    QStringList row;
    if (TMVarsSql::OpenSql(q, sql, values) && q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i).toString().trimmed());
    q.finish();
    return row;
}

}  // namespace

TPresalesForm::TPresalesForm(const PresalesFormNames& names, QWidget* parent)
    : TDocEntryForm(names.decl, parent), m_names(names)
{
    // The member record is read here and through m_names for the life of the form, so it must not
    // be null and must outlive the window.
    const PresalesMember& m = *names.member;
    FormBuilder h(pHead, headGrid());
    eDocDate = h.dateEdit(names.date, m.dateWord);
    eNumber = h.lineEdit(names.number, m.numberWord, 0, 15);
    eNumber->setReadOnly(true);
    eNumber->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    eState = new QLabel(QStringLiteral("未出库"), pHead);
    eState->setObjectName(QString::fromLatin1(names.state));
    eState->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(eState, -1);
    headGrid()->addWidget(eState, h.row(), 2);
    eClientType_ID = h.lineEdit("eClientType_ID", QStringLiteral("客户类别"), 0, 2);
    eClientType_ID->setReadOnly(true);
    QToolButton* typeBtn = h.pickButton(eClientType_ID);
    eClientType_Name = h.make<QLineEdit>("eClientType_Name");
    eClientType_Name->setReadOnly(true);
    headGrid()->addWidget(eClientType_Name, h.row(), 2);
    eClient_ID2 = h.lineEdit("eClient_ID2", m.clientWord, 0, 12);
    eClient_ID2->setReadOnly(true);
    QToolButton* clientBtn = h.pickButton(eClient_ID2);
    eClient_Name = h.make<QLineEdit>("eClient_Name", -1);
    eClient_Name->setReadOnly(true);
    headGrid()->addWidget(eClient_Name, h.row(), 2);
    btnBuyHis = MakeBarButton(pHead, "btnBuyHis", QStringLiteral("客户历史"));
    btnBuyHis->setVisible(false);
    headGrid()->addWidget(btnBuyHis, h.row(), 3);
    mClient_Name = h.lineEdit("mClient_Name", m.clientWord, 0, 80);
    QToolButton* typedBtn = h.pickButton(mClient_Name);
    eLeaguer_Card = h.lineEdit("eLeaguer_Card", QStringLiteral("会员卡号"));
    eoBizType_ID = h.lineEdit("eoBizType_ID", QStringLiteral("业务类型"), 0, 5);
    eoBizType_ID->setReadOnly(true);
    QToolButton* bizBtn = h.pickButton(eoBizType_ID);
    eoBizType_Name = h.make<QLineEdit>("eoBizType_Name");
    eoBizType_Name->setReadOnly(true);
    headGrid()->addWidget(eoBizType_Name, h.row(), 2);
    eTotalOut_Agio = h.lineEdit("eTotalOut_Agio", QStringLiteral("总体") + SysPara.AgioTitle, 0, 6);
    btnAgio = MakeBarButton(pHead, "btnAgio", QStringLiteral("设置"));
    headGrid()->addWidget(btnAgio, h.row(), 2);
    cbCacuAgio = h.checkBox("cbCacuAgio", QStringLiteral("自动计算折扣"), -1);
    btnHisPrice = AddHistoryPriceButton(btnLoc, QStringLiteral("历次售价&L"));
    // A member may leave the print button unnamed; the button then keeps the object name the base
    // gave it.
    if (names.printButton)
        btnPrint->setObjectName(QString::fromLatin1(names.printButton));

    FormBuilder b(pBottom, bottomGrid());
    eDuty = b.lineEdit(names.duty, names.dutyCaption, 0, 20);
    shared::RecentInputButton(b, eDuty);
    shared::DocBottomRows rows(b);
    eRemark = rows.remark();
    eSum_Amt = rows.total("eSum_Amt", QStringLiteral("金额合计"));
    eFitPrice = rows.total("eFitPrice", QStringLiteral("优惠合计"));
    eNumSum = rows.total("eNumSum", QStringLiteral("数量合计"));

    // ctl is filled before FormCreate() below, so that the common entry code finds the boxes in
    // place.
    ctl.number = eNumber;
    ctl.numberLabel = m.numberWord;
    ctl.docDate = eDocDate;
    ctl.partnerId = eClient_ID2;
    ctl.partnerLabel = m.clientWord;
    ctl.partnerName = eClient_Name;
    ctl.typedPartner = mClient_Name;
    ctl.handler = eDuty;
    ctl.remark = eRemark;
    ctl.numSum = eNumSum;

    connect(typeBtn, &QToolButton::clicked, this, &TPresalesForm::eClientType_IDBtnClick);
    connect(clientBtn, &QToolButton::clicked, this, &TPresalesForm::eClient_ID2BtnClick);
    connect(typedBtn, &QToolButton::clicked, this, &TPresalesForm::eClient_ID2BtnClick);
    connect(bizBtn, &QToolButton::clicked, this, &TPresalesForm::eoBizType_IDBtnClick);
    connect(btnAgio, &QPushButton::clicked, this, &TPresalesForm::ApplyTotalAgio);
    connect(btnHisPrice, &QPushButton::clicked, this, &TPresalesForm::btnHisPriceClick);
    connect(btnBuyHis, &QPushButton::clicked, this,
            [this] { shared::ShowClientHis(eClient_ID2->text().trimmed(), eClient_Name->text()); });
    connect(cbCacuAgio, &QCheckBox::clicked, this,
            [](bool on) { SysPara.CacuAgio = on ? QStringLiteral("Y") : QStringLiteral("N"); });
    // These fire on setText() as well as on typing, so code that writes one of the boxes also
    // starts its lookups. Where that is unwanted the writer blocks the box's signals first.
    connect(eClientType_ID, &QLineEdit::textChanged, this, &TPresalesForm::ClientTypeChanged);
    connect(eClient_ID2, &QLineEdit::textChanged, this, &TPresalesForm::ClientChanged);
    connect(eLeaguer_Card, &QLineEdit::textChanged, this, &TPresalesForm::CardChanged);
    connect(eoBizType_ID, &QLineEdit::textChanged, this, &TPresalesForm::BizTypeChanged);
    // Only a new paper (mode A) is renumbered for another date; an existing one keeps its number.
    // A member may have no numberSql, hence the test before the call.
    connect(eDocDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (Mode == u'A' && m_names.member->numberSql) {
            QString no;
            TMVarsSql::GetSqlValue(m_names.member->numberSql(d), no);
            eNumber->setText(no.trimmed());
        }
    });
    connect(btnLoc, &QPushButton::clicked, this, [this] { btnHisPrice->setEnabled(btnLoc->isEnabled()); });
    connect(eTotalOut_Agio, &QLineEdit::returnPressed, this, [this] { AgioEntered(); });
    connect(eoBizType_ID, &QLineEdit::returnPressed, this, &TPresalesForm::FocusFirstCell);

    cbCacuAgio->setVisible(psYes(SysPara.OutViewAgio));
    cbCacuAgio->setChecked(psYes(SysPara.CacuAgio));
    NSelByType->setText(QStringLiteral("按类别选择") + SysPara.GoodsTitle);
    // The history of a paper's goods: its quotations in place of the purchases.
    if (auto* his = PopupMenu1->findChild<QMenu*>(QStringLiteral("NHis"))) {
        if (auto* indent = his->findChild<QAction*>(QStringLiteral("NIndentHis")))
            his->removeAction(indent);
        auto* quoteHis = new QAction(QStringLiteral("报价历史"), his);
        quoteHis->setObjectName(QStringLiteral("NOutPriceHis"));
        his->insertAction(his->actions().value(0), quoteHis);
        connect(quoteHis, &QAction::triggered, this, [this] {
            const int r = StringGrid1->currentRow();
            if (r >= 1)
                shared::ShowGoodsQuoteHis(cell(LineRole::GoodsId, r), cell(LineRole::GoodsName, r));
        });
    }
    // Virtual calls made from here still reach this class's versions, not those of the derived
    // form, whose constructor body has not begun. What a member changes at this stage has to come
    // through m_names.
    FormCreate();
    ApplyHeaderView();
    // Stays off until LineFilled() or PickGoodsForRow() has put goods on a line.
    btnAgio->setEnabled(false);
    btnHisPrice->setEnabled(false);
}

// Called by the constructor and again by StartNewLines(). With SysModel 1 the typed name box
// replaces the coded customer boxes, and HideClient hides both. The effect goes beyond looks:
// CheckView() reports the visibility of the customer and business type boxes to the checks. Labels
// and buttons are found by name, so a null entry is skipped.
void TPresalesForm::ApplyHeaderView()
{
    // The parameters' view of the header (the base shows the partner boxes by mode on each new).
    const bool hideClient = psYes(SysPara.HideClient);
    const bool simple = SysPara.SysModel == 1;
    for (QWidget* w : {static_cast<QWidget*>(eoBizType_ID), static_cast<QWidget*>(eoBizType_Name),
                       pHead->findChild<QWidget*>(QStringLiteral("eoBizType_IDBtn")), pHead->findChild<QWidget*>(QStringLiteral("loBizType_ID"))})
        if (w)
            w->setVisible(psYes(SysPara.ViewBizType));
    for (QWidget* w : {static_cast<QWidget*>(eClientType_ID), static_cast<QWidget*>(eClientType_Name),
                       pHead->findChild<QWidget*>(QStringLiteral("eClientType_IDBtn")), pHead->findChild<QWidget*>(QStringLiteral("lClientType_ID"))})
        if (w)
            w->setVisible(!hideClient);
    for (QWidget* w : {static_cast<QWidget*>(eClient_ID2), static_cast<QWidget*>(eClient_Name),
                       pHead->findChild<QWidget*>(QStringLiteral("eClient_ID2Btn")), pHead->findChild<QWidget*>(QStringLiteral("lClient_ID2"))})
        if (w)
            w->setVisible(!hideClient && !simple);
    for (QWidget* w : {static_cast<QWidget*>(mClient_Name), pHead->findChild<QWidget*>(QStringLiteral("mClient_NameBtn")),
                       pHead->findChild<QWidget*>(QStringLiteral("lmClient_Name"))})
        if (w)
            w->setVisible(!hideClient && simple);
    for (QWidget* w : {static_cast<QWidget*>(eLeaguer_Card), pHead->findChild<QWidget*>(QStringLiteral("lLeaguer_Card"))})
        if (w)
            w->setVisible(!psYes(SysPara.HideScore));
    for (QWidget* w : {static_cast<QWidget*>(eFitPrice), pBottom->findChild<QWidget*>(QStringLiteral("lFitPrice"))})
        if (w)
            w->setVisible(psYes(SysPara.CacuFitPrice));
    for (QWidget* w : {static_cast<QWidget*>(eSum_Amt), pBottom->findChild<QWidget*>(QStringLiteral("lSum_Amt"))})
        if (w)
            w->setVisible(CurOperator.Power_P2);
}

// The list order is the column order; other code finds columns by role. The visibility conditions
// are lambdas that read the parameters when called, while titles and colours are fixed when the
// list is built. Columns with an empty fourth value, such as stock and amount, name no stored
// column.
QList<LineColumn> TPresalesForm::LineColumns() const
{
    const QString goods = SysPara.GoodsTitle;
    const auto para = [](const QString TSysPara::*field) { return [field] { return psYes(SysPara.*field); }; };
    const auto p2 = [] { return CurOperator.Power_P2; };
    const QColor navy(0, 0, 128);
    const QColor unitColor = psYes(SysPara.CacuAgio) ? QColor(Qt::black) : navy;
    QList<LineColumn> cols{
        {LineRole::BarNo, psYes(SysPara.SelfNoOnScan) ? QStringLiteral("自设编号") : QStringLiteral("条码号"),
         QStringLiteral("iBar_No"), {}, CellAlign::Left, Qt::blue, para(&TSysPara::ScanBar)},
        {LineRole::GoodsId, goods + QStringLiteral("编号"), QStringLiteral("iID"), QStringLiteral("Material_ID"), CellAlign::Left,
         Qt::black, [] { return SysPara.SysModel != 1; }},
        {LineRole::GoodsName, goods + QStringLiteral("名称"), QStringLiteral("iName"), QStringLiteral("Material_Name"),
         CellAlign::Left, navy},
        {LineRole::Pattern, QStringLiteral("规格型号"), QStringLiteral("iPattern"), QStringLiteral("Material_Pattern"),
         CellAlign::Left, navy},
        {LineRole::Unit, QStringLiteral("单位"), QStringLiteral("iUnit"), QStringLiteral("MaterialUnit_Name"), CellAlign::Centre,
         navy},
        {LineRole::Color, QStringLiteral("颜色"), QStringLiteral("iColor"), QStringLiteral("Color_Name"), CellAlign::Centre,
         navy, [] { return !psYes(SysPara.HideColor); }},
        {LineRole::RemainNum, QStringLiteral("总库存数"), QStringLiteral("iSaveNum"), {}, CellAlign::Right, Qt::red},
        {LineRole::Num, QStringLiteral("数量"), QStringLiteral("iNum"), m_names.member->numCol, CellAlign::Right},
        {LineRole::RefPrice, QStringLiteral("零售单价"), QStringLiteral("iRetail_Price"), QStringLiteral("Retail_Price"),
         CellAlign::Right, Qt::black, p2},
        {LineRole::Agio, SysPara.AgioTitle, QStringLiteral("iOut_Agio"), QStringLiteral("Out_Agio"), CellAlign::Left, Qt::black,
         [] { return CurOperator.Power_P5; }},
        {LineRole::UnitPrice, QStringLiteral("单价"), QStringLiteral("iUnitPrice"), QStringLiteral("UnitPrice"), CellAlign::Right,
         unitColor, p2},
        {LineRole::Amt, QStringLiteral("金额"), QStringLiteral("iAmt"), {}, CellAlign::Right, navy, p2},
        {LineRole::FitPrice, QStringLiteral("优惠额"), QStringLiteral("iFitPrice"), {}, CellAlign::Right, navy,
         para(&TSysPara::CacuFitPrice)},
        {LineRole::Origin, SysPara.OriginTitle, QStringLiteral("iCreate_Addr"), QStringLiteral("Create_Addr"), CellAlign::Left,
         navy, para(&TSysPara::ViewCreate_Addr)},
        {LineRole::RowRemark, QStringLiteral("备　注"), QStringLiteral("iRow_Remark"), QStringLiteral("Row_Remark"),
         CellAlign::Left, Qt::black, para(&TSysPara::ViewRow_Remark)},
        {LineRole::LineKey, QStringLiteral("序号"), {}, QStringLiteral("List_No"), CellAlign::Left, Qt::black, [] { return false; }},
    };
    // The place is kept as an index, because insert() invalidates iterators. Counting from 0 the
    // remark stands at 14, so three extra columns land at 14, 15 and 16 and the remark ends at 17.
    // Trailing columns go after the hidden line key.
    const auto remark = std::find_if(cols.begin(), cols.end(), [](const LineColumn& c) { return c.role == LineRole::RowRemark; });
    const qsizetype at = remark - cols.begin();
    for (qsizetype i = 0; i < m_names.extraColumns.size(); ++i)
        cols.insert(at + i, m_names.extraColumns[i]);
    cols.append(m_names.trailingColumns);
    return cols;
}

const QStringList& TPresalesForm::WidthKeyOrder() const
{
    // Static, as the method returns a reference. The order is not that of LineColumns(): here the
    // unit precedes the pattern and the remark precedes the quantity, so positions in the two
    // lists cannot be exchanged.
    static const QStringList keys{"iBar_No",     "iID",  "iName",    "iUnit",         "iPattern",
                                  "iColor",      "iCreate_Addr", "iRow_Remark", "iNum", "iSaveNum",
                                  "iRetail_Price", "iOut_Agio", "iUnitPrice", "iAmt", "iFitPrice"};
    return keys;
}

// ---- new document ----

void TPresalesForm::PresetNew()
{
    // Set before the customer below, whose discount rate ClientChanged() may put in its place.
    eTotalOut_Agio->setText(QStringLiteral("1.0"));
    // The last paper's type is preferred to "2", and JobPriceSale overrides both with "1".
    QString biz = LastoBizType_ID.isEmpty() ? QStringLiteral("2") : LastoBizType_ID;
    if (psYes(SysPara.JobPriceSale))
        biz = QStringLiteral("1");
    eoBizType_ID->setText(biz);
    // The date is settled before the number, because numberSql takes it. The number is fetched
    // here as well, since dateChanged is not sent when the date stays the same.
    if (!LastDocDate.isValid())
        eDocDate->setDate(TMVarsFormat::LogDateValue);
    QString no;
    if (m_names.member->numberSql)
        TMVarsSql::GetSqlValue(m_names.member->numberSql(eDocDate->date()), no);
    eNumber->setText(no.trimmed());
    eClientType_ID->setText(DefaultClientType(firstLineOf(QStringLiteral("ClientType_ID.emd"))));
    if (!LastPartner.isEmpty())
        eClient_ID2->setText(LastPartner);
    // With customers hidden, these fixed codes replace whatever was set above.
    // EnsureWalkInClient() comes before the code is set, so that ClientChanged() can find the
    // customer's record.
    if (psYes(SysPara.HideClient)) {
        eClientType_ID->setText(QStringLiteral("01"));
        TDBVarOnDemand::EnsureWalkInClient();
        eClient_ID2->setText(QStringLiteral("gr001"));
    }
    eState->setText(QStringLiteral("未出库"));
}

void TPresalesForm::StartNewLines()
{
    TDocEntryForm::StartNewLines();
    ApplyHeaderView();
}

void TPresalesForm::RememberForNext()
{
    TDocEntryForm::RememberForNext();
    LastoBizType_ID = eoBizType_ID->text().trimmed();
}

void TPresalesForm::NewSaved(const QString& no)
{
    DBVar->SaveInputHis(eClientType_ID);
    btnPrint->setEnabled(!no.isEmpty());
}

// ---- header ----

void TPresalesForm::ClientTypeChanged()
{
    // An unknown or blank code leaves the name empty, which eClient_ID2BtnClick() takes as no type
    // chosen. The code also goes to DBVar->CurClientType_ID, state held outside this form, even
    // when it is blank.
    const QString id = eClientType_ID->text().trimmed();
    QString name;
    if (!id.isEmpty())
        TMVarsSql::GetSqlValue(QStringLiteral("select ClientType_Name from cClientType where ClientType_ID=?"), {id}, name);
    eClientType_Name->setText(name.trimmed());
    DBVar->CurClientType_ID = id;
}

void TPresalesForm::eClientType_IDBtnClick()
{
    const PickedRow picked = shared::PickClientType(eClientType_ID->text(), QStringLiteral(" and ClientType_ID<>'00' "));
    if (picked && !picked.text("ClientType_ID").isEmpty()) {
        eClientType_ID->setText(picked.text("ClientType_ID"));
        eClientType_Name->setText(picked.text("ClientType_Name"));
        DBVar->SaveInputHis(eClientType_ID);
        emit eClientType_ID->returnPressed();
    }
}

void TPresalesForm::eClient_ID2BtnClick()
{
    // The type's name, not its code, is tested, so a code with no record is refused too.
    if (eClientType_Name->text().trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请先选择客户类别"));
        eClientType_ID->setFocus();
        return;
    }
    const QString condition = QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID)
                              + QStringLiteral(" and ClientType_ID=") + SQLLang.Quote(eClientType_ID->text().trimmed())
                              + QLatin1Char(' ');
    const PickedRow picked = shared::PickClient(QString(), condition);
    if (picked && !picked.text("Client_ID").isEmpty()) {
        // Setting the code runs ClientChanged() at once; the values of the picked row are then
        // written over its results. The card goes in with signals blocked, or CardChanged() would
        // look the customer up again and rewrite type and code.
        eClient_ID2->setText(picked.text("Client_ID"));
        eClient_Name->setText(picked.text("Client_Name"));
        if (SysPara.SysModel == 1)
            mClient_Name->setText(picked.text("Client_Name"));
        eLeaguer_Card->blockSignals(true);
        eLeaguer_Card->setText(picked.text("Leaguer_Card"));
        eLeaguer_Card->blockSignals(false);
        emit eClient_ID2->returnPressed();
    }
    DBVar->SetFuncCaption(windowTitle());
}

QString TPresalesForm::PartnerName(const QString& id)
{
    return TMVarsSql::SqlText(QStringLiteral("select Client_Name from aClient where Client_ID=? and ComUnit_ID=?"),
                              {id, DBVar->CurComUnit_ID});
}

void TPresalesForm::ClientChanged()
{
    const QString id = eClient_ID2->text().trimmed();
    const QStringList v = firstRowOf(QStringLiteral("select Client_Name,Leaguer_Card,Agio_Rate from aClient where Client_ID=? and ComUnit_ID=?"),
                                     {id, DBVar->CurComUnit_ID});
    const QString name = v.value(0).trimmed();
    eClient_Name->setText(name);
    btnBuyHis->setVisible(!id.isEmpty() && !name.isEmpty());
    // A code without a customer stops here: card and total discount keep what they had.
    if (name.isEmpty())
        return;
    // During a card lookup the card box is the source and may still be typed in, so it is left
    // alone.
    if (!CardLookup) {
        eLeaguer_Card->blockSignals(true);
        eLeaguer_Card->setText(v.value(1).trimmed());
        eLeaguer_Card->blockSignals(false);
    }
    // A rate that reads as 0 is taken as none: 0.85 is shown as it is, 0 becomes 1.0.
    const double rate = TMVarsFormat::SafeStrToFloat(v.value(2));
    eTotalOut_Agio->setText(rate != 0.0 ? TMVarsFormat::FormatNum(rate) : QStringLiteral("1.0"));
}

void TPresalesForm::CardChanged()
{
    const QString card = eLeaguer_Card->text().trimmed();
    if (psYes(SysPara.HideScore) || card.isEmpty())
        return;
    // Runs on each change of the text. Without a match both codes are emptied, so a half-typed
    // card clears the customer until the number is complete.
    const QStringList v = firstRowOf(QStringLiteral("select ClientType_ID,Client_ID from aClient where ComUnit_ID=? and Leaguer_Card=?"),
                                     {DBVar->CurComUnit_ID, card});
    eClientType_ID->setText(v.value(0).trimmed());
    // ClientChanged() runs inside this setText(), so the flag needs to hold only around it.
    CardLookup = true;
    eClient_ID2->setText(v.value(1).trimmed());
    CardLookup = false;
}

void TPresalesForm::BizTypeChanged()
{
    const QString id = eoBizType_ID->text().trimmed();
    QString name;
    if (!id.isEmpty())
        TMVarsSql::GetSqlValue(QStringLiteral("select oBizType_Name from coBizType where oBizType_ID=?"), {id}, name);
    eoBizType_Name->setText(name.trimmed());
    // Row 0 is the title row. The reference price column is retitled for the chosen type; an
    // unknown type leaves the title as it was.
    if (!name.trimmed().isEmpty() && col(LineRole::RefPrice) >= 0)
        SetGridCell(StringGrid1, col(LineRole::RefPrice), 0, RefPriceTitle(id, name.trimmed()));
}

void TPresalesForm::eoBizType_IDBtnClick()
{
    const PickedRow picked = shared::PickBizType(eoBizType_ID->text(), QStringLiteral(" and oBizType_ID<>'5' "));
    const QString id = picked ? picked.text("oBizType_ID") : QString();
    if (id.isEmpty())
        return;
    // Repricing comes before the new type is set, because its question uses the old column title
    // and type name, which BizTypeChanged() replaces. Answering no keeps the prices, but the type
    // still changes.
    if (RepricesOnChange(eoBizType_ID->text(), id))
        RepriceForBizType(id);
    eoBizType_ID->setText(id);
    emit eoBizType_ID->returnPressed();
}

void TPresalesForm::RepriceForBizType(const QString& newId)
{
    // If the reference prices of the filled lines add up to 0 there is nothing to reprice, so no
    // question is asked.
    double sum = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            sum += TMVarsFormat::SafeStrToFloat(cell(LineRole::RefPrice, r));
    if (sum == 0.0)
        return;
    const QString title = GridCell(StringGrid1, col(LineRole::RefPrice), 0);
    const QString shownName = eoBizType_Name->text();
    if (TMVarsMsg::AskWarning(RepriceQuestion(title, newId, shownName)) != IDYES)
        return;
    const QString field = WholesaleBizType(newId, shownName) ? QStringLiteral("Job_Price") : QStringLiteral("Retail_Price");
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        const QString name = cell(LineRole::GoodsName, r).trimmed();
        if (name.isEmpty())
            continue;
        const QString v = TMVarsSql::SqlText(QStringLiteral("select ") + field + QStringLiteral(" from aMaterial where Material_Name=?"),
                                             {cell(LineRole::GoodsName, r)});
        setCell(LineRole::RefPrice, r, v);
    }
    RecalcTotals();
}

// Puts the total discount on all lines with goods, also over discounts typed line by line, after a
// confirmation. Blank input does nothing; a value CheckTotalAgio() rejects brings a warning and
// returns the cursor to the box.
void TPresalesForm::ApplyTotalAgio()
{
    const QString text = eTotalOut_Agio->text().trimmed();
    const TotalAgioCheck c = CheckTotalAgio(text);
    if (c == TotalAgioCheck::Blank)
        return;
    if (c != TotalAgioCheck::Ok) {
        TMVarsMsg::ShowWarning(TotalAgioMessage(c, SysPara.AgioTitle));
        eTotalOut_Agio->setFocus();
        return;
    }
    if (TMVarsMsg::AskWarning(TotalAgioQuestion(SysPara.AgioTitle, eTotalOut_Agio->text())) == IDNO)
        return;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            setCell(LineRole::Agio, r, eTotalOut_Agio->text());
    RecalcTotals();
}

void TPresalesForm::SaveCacuAgio()
{
    // isVisibleTo(this) ignores whether the window itself is on screen, so it still holds while
    // closing. Where the box was not offered, the stored parameter is left alone. Ticking the box
    // changes only SysPara; this is the write that lasts.
    if (!cbCacuAgio->isVisibleTo(this))
        return;
    TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(QStringLiteral("CacuAgio"),
                                                     cbCacuAgio->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")));
}

void TPresalesForm::Closing() { SaveCacuAgio(); }

void TPresalesForm::EditStateChanged(bool editing)
{
    // The hint shares lSelID with the line count, so the next successful RecalcTotals() writes
    // over it.
    if (editing && !psYes(SysPara.PermitOut))
        lSelID->setText(QStringLiteral("有库存的") + SysPara.GoodsTitle + QStringLiteral("才能") + m_names.stockPermits
                        + QStringLiteral("！双击光标所在行选择") + SysPara.GoodsTitle);
}

// Enter travels from the total discount to the number, from there to the business type if that box
// is shown and enabled, and then to the first cell.
void TPresalesForm::AgioEntered()
{
    eNumber->setFocus();
    eNumber->selectAll();
}

void TPresalesForm::NumberEntered()
{
    if (eoBizType_ID->isVisibleTo(this) && eoBizType_ID->isEnabled()) {
        eoBizType_ID->setFocus();
        eoBizType_ID->selectAll();
        return;
    }
    FocusFirstCell();
}

void TPresalesForm::FocusFirstCell()
{
    if (isVisible())
        StringGrid1->setFocus();
    GoFirstCell();
}

bool TPresalesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eNumber && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main and the keypad Enter count. Returning true keeps the key from the box
        // itself and from the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            NumberEntered();
            return true;
        }
    }
    return TDocEntryForm::eventFilter(watched, event);
}

void TPresalesForm::btnHelpClick()
{
    QString text = QStringLiteral("录入新数据时，请先点击 新建 按钮！ \r\nF2：              弹出代码选择框\r\nF5：              保存\r\n");
    if (btnInsert->isVisible())
        text += QStringLiteral("Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n");
    text += QStringLiteral("\r\n") + SysPara.AgioTitle + QStringLiteral("：              范围为 0 到 1，如：0.8 表示打 8 折\r\n");
    TMVarsMsg::ShowHelp(text);
}

// ---- lines ----

void TPresalesForm::ApplyDefaultAgio(int row)
{
    // Fills a blank discount only, so one typed on the line stays. Lines without goods are left
    // blank, and a blank total discount counts as 1.0.
    if (row < 1 || !cell(LineRole::Agio, row).trimmed().isEmpty() || cell(LineRole::GoodsName, row).trimmed().isEmpty())
        return;
    const QString agio = eTotalOut_Agio->text().trimmed();
    setCell(LineRole::Agio, row, agio.isEmpty() ? QStringLiteral("1.0") : agio);
}

// Unit price is reference price times discount: 50 at 0.9 gives 45. The default discount goes in
// first, as it is one of the factors. Without CacuAgio the unit price is left as it stands.
void TPresalesForm::ApplyAgioToUnitPrice(int row)
{
    if (!psYes(SysPara.CacuAgio) || row < 1)
        return;
    ApplyDefaultAgio(row);
    setCell(LineRole::UnitPrice, row,
            TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(cell(LineRole::RefPrice, row))
                                         * TMVarsFormat::SafeStrToFloat(cell(LineRole::Agio, row))));
}

QString TPresalesForm::RefPriceOf(const QString& goodsId) const
{
    const QString field = WholesaleBizType(eoBizType_ID->text(), eoBizType_Name->text()) ? QStringLiteral("Job_Price")
                                                                                         : QStringLiteral("Retail_Price");
    return TMVarsFormat::FormatAmtPlain(
        TMVarsSql::SqlText(QStringLiteral(" select ") + field + QStringLiteral(" from aMaterial where Material_ID=?"), {goodsId}));
}

// A quantity already typed is kept unless it is 0. A blank takes the goods' default number, 12 for
// example, unless HideDefOutNum is Y. Whatever is still blank or 0 becomes 1, so the line leaves
// here with a quantity.
void TPresalesForm::DefaultQuantity(int row, const QString& defNum)
{
    QString n = cell(LineRole::Num, row).trimmed();
    if (n.isEmpty() && !psYes(SysPara.HideDefOutNum))
        n = TMVarsFormat::FormatNum(defNum);
    if (n.isEmpty() || TMVarsFormat::SafeStrToFloat(n) == 0.0)
        n = QStringLiteral("1");
    setCell(LineRole::Num, row, n);
}

void TPresalesForm::LineFilled(int row)
{
    const QString id = cell(LineRole::GoodsId, row).trimmed();
    if (id.isEmpty())
        return;
    // The goods read gives a cost price: a quotation's unit price comes from its own prices.
    setCell(LineRole::UnitPrice, row, QString());
    DefaultQuantity(row, TMVarsSql::SqlText(QStringLiteral("select Def_Num from aMaterial where Material_ID=?"), {id}));
    setCell(LineRole::RefPrice, row, RefPriceOf(id));
    // The stock of the line's warehouse where the member keeps one per line, else of all.
    if (const auto n = TDBVarStock::GetStockNum(id, cell(LineRole::StoreId, row)))
        setCell(LineRole::RemainNum, row, TMVarsFormat::FormatNum(*n));
    // Called separately because ApplyAgioToUnitPrice() returns early without CacuAgio, and the
    // line needs its discount then too. The reference price has to be in place before the second
    // call.
    ApplyDefaultAgio(row);
    ApplyAgioToUnitPrice(row);
    btnOK->setEnabled(true);
    btnAgio->setEnabled(true);
}

void TPresalesForm::PickGoodsForRow()
{
    const int row = StringGrid1->currentRow();
    const LineRole r = roleOf(StringGrid1->currentColumn());
    // The picker opens only from cells that describe the goods; in quantity and price cells the
    // call does nothing.
    if (row < 1 || !(r == LineRole::GoodsId || r == LineRole::GoodsName || r == LineRole::Pattern || r == LineRole::Unit
                     || r == LineRole::Color || r == LineRole::Origin))
        return;
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickGoods(
        SysPara.SysModel == 1 ? cell(LineRole::GoodsName, row) : cell(LineRole::GoodsId, row), GoodsPickCondition(), GoodsPickMode());
    lineGrid().FillFromGoodsPicker(picked, LineRole::Num);
    const QString id = cell(LineRole::GoodsId, row).trimmed();
    if (id.isEmpty())
        return;
    if (cell(LineRole::Num, row).trimmed().isEmpty())
        setCell(LineRole::Num, row, QStringLiteral("1"));
    if (id.startsWith(QLatin1String("FW"), Qt::CaseInsensitive))
        moveRight();
    ApplyDefaultAgio(row);
    RecalcTotals();
    btnOK->setEnabled(true);
    btnAgio->setEnabled(true);
}

void TPresalesForm::GoNextRow()
{
    int row = StringGrid1->currentRow();
    // On the last row the grid first grows by one: with 5 rows and the cursor on row 4, it gets 6
    // and the cursor goes to row 5. The new row is given its cell look before the cursor enters
    // it.
    if (row >= StringGrid1->rowCount() - 1) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(StringGrid1->rowCount() - 1);
    }
    ++row;
    TMVarsGrid::NumberGridRows(StringGrid1);
    LineRole first = SysPara.SysModel == 1 ? LineRole::GoodsName : LineRole::GoodsId;
    if (psYes(SysPara.ScanBar))
        first = LineRole::BarNo;
    setCurrent(first, row);
}

// Decides where Enter goes from each column. True means the key has been dealt with, also where
// the cursor deliberately stays; false leaves it to the caller.
bool TPresalesForm::LineEnter(LineRole role, int row)
{
    const QString text = cell(role, row).trimmed();
    const bool priced = [&] {
        const QString p = cell(LineRole::RefPrice, row).trimmed();
        return !p.isEmpty() && TMVarsFormat::SafeStrToFloat(p) != 0.0;
    }();
    switch (role) {
    case LineRole::BarNo: {
        if (psYes(SysPara.SelfNoOnScan) || text.isEmpty())
            return true;
        lineGrid().LookupByCode();
        // An unknown code leaves the cursor in place for another scan; only a hit moves to the
        // next row.
        if (cell(LineRole::GoodsId, row).trimmed().isEmpty())
            return true;
        GoNextRow();
        RecalcTotals();
        btnOK->setEnabled(true);
        return true;
    }
    case LineRole::GoodsName: {
        if (SysPara.SysModel != 1)
            return false;
        if (text.isEmpty()) {
            PickGoodsForRow();
            return true;
        }
        // Matches the text anywhere in the name; % and _ typed by the user work as wildcards.
        // Without a match the line stays as it is, yet the cursor still moves on.
        const QVariantMap goods = shared::DocLineGrid::ReadGoods(QStringLiteral("Material_Name like ?"),
                                                                 {QLatin1Char('%') + text + QLatin1Char('%')});
        if (!goods.isEmpty())
            lineGrid().FillGoods(row, goods);
        setCurrent(LineRole::GoodsName, row);
        moveRight();
        return true;
    }
    case LineRole::Agio:
    case LineRole::UnitPrice:
        if (!text.isEmpty())
            GoNextRow();
        return true;
    case LineRole::Unit:
        setCurrent(isShown(LineRole::Color) ? LineRole::Color : LineRole::Num, row);
        return true;
    case LineRole::Color:
        setCurrent(LineRole::Num, row);
        return true;
    case LineRole::Num:
    case LineRole::RefPrice:
        if (text.isEmpty())
            return true;
        // A line that already has a reference price is done after its quantity: the cursor goes to
        // the next row or, when CacuAgio is on, to the unit price. Without a price it goes from
        // quantity to reference price, and from a reference price of 0 to the discount.
        if (!psYes(SysPara.CacuAgio)) {
            if (priced)
                GoNextRow();
            else
                setCurrent(role == LineRole::Num ? LineRole::RefPrice : LineRole::Agio, row);
        } else if (priced) {
            setCurrent(LineRole::UnitPrice, row);
        } else {
            setCurrent(role == LineRole::Num ? LineRole::RefPrice : LineRole::Agio, row);
        }
        return true;
    case LineRole::Origin:
    case LineRole::RowRemark:
        GoNextRow();
        return true;
    default:
        return false;
    }
}

bool TPresalesForm::KeyAccepted(int column, int row, QChar key, const QString& text) const
{
    switch (roleOf(column)) {
    case LineRole::Num:
    case LineRole::RefPrice:
    case LineRole::Agio:
    case LineRole::UnitPrice:
        return !TMVarsFormat::IsBadNumKey(key, text);
    default:
        return TDocEntryForm::KeyAccepted(column, row, key, text);
    }
}

bool TPresalesForm::CellSelectable(int column, int row) const
{
    // The title row and the leading column can never be entered.
    if (column < 1 || row < 1)
        return column >= 1 && row >= 1;
    PresalesCellState s;
    s.caption = windowTitle();
    s.mode = Mode;
    s.simple = SysPara.SysModel == 1;
    s.cacuAgio = psYes(SysPara.CacuAgio);
    // A filled line key marks the line as stored, and the rule is told so. The rule takes a column
    // number, so a form with other columns translates its own first, as TaPact_F does.
    s.saved = !cell(LineRole::LineKey, row).trimmed().isEmpty();
    return PresalesCellSelectable(column, s);
}

bool TPresalesForm::RecalcTotals()
{
    btnLoc->setEnabled(true);
    const DocLines before = ReadLines();
    DocLines lines = before;
    const PresalesTotals t = CacuLines(lines, calcOptions());
    // A bad quantity ends the run before any cell is written, so cells and totals keep their
    // former values, and false tells a derived form not to go on with its own sums.
    if (t.badRow) {
        TMVarsMsg::ShowWarning(QStringLiteral("数量录入错误！"));
        return false;
    }
    // Only the cells the arithmetic changed are written: a key release recomputes every line.
    for (int i = 0; i < lines.size(); ++i)
        for (LineRole role : {LineRole::Agio, LineRole::UnitPrice, LineRole::Amt, LineRole::FitPrice})
            if (lines[i].text(role) != before[i].text(role))
                setCell(role, i + 1, lines[i].text(role));
    eSum_Amt->setText(TMVarsFormat::FormatAmt(t.amt));
    eNumSum->setText(TMVarsFormat::FormatNum(t.num));
    if (psYes(SysPara.CacuFitPrice))
        eFitPrice->setText(TMVarsFormat::FormatAmt(t.fitPrice));
    lSelID->setText(QStringLiteral("共计：") + QString::number(t.lines) + QStringLiteral(" 行"));
    lSelID->setVisible(true);
    return true;
}

// Remaining is quantity less what is already done: 10 ordered and 4 delivered leave 6, and more
// done than ordered gives a negative figure. The cell is written only when it differs, while both
// sums are rewritten each time. The member's columns must include the InINum and OddNum roles.
void TPresalesForm::RecalcRemaining(QLineEdit* doneSum, QLineEdit* oddSum)
{
    double done = 0, num = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        const double q = TMVarsFormat::SafeStrToFloat(cell(LineRole::Num, r));
        const double dn = TMVarsFormat::SafeStrToFloat(cell(LineRole::InINum, r));
        const QString odd = TMVarsFormat::FormatNum(q - dn);
        if (cell(LineRole::OddNum, r) != odd)
            setCell(LineRole::OddNum, r, odd);
        num += q;
        done += dn;
    }
    doneSum->setText(TMVarsFormat::FormatNum(done));
    oddSum->setText(TMVarsFormat::FormatNum(num - done));
}

void TPresalesForm::btnHisPriceClick()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    const PickedRow picked = shared::ShowSellPriceHis(eClient_ID2->text().trimmed(), cell(LineRole::GoodsId, row).trimmed(),
                                                      cell(LineRole::Pattern, row).trimmed(),
                                                      cell(LineRole::GoodsName, row).trimmed());
    DBVar->SetFuncCaption(windowTitle());
    // Prices are taken over only for an operator with Power_P2 and only from a row that has a
    // retail price.
    if (!picked || !CurOperator.Power_P2 || picked.text("Retail_Price").isEmpty())
        return;
    setCell(LineRole::RefPrice, row, TMVarsFormat::FormatAmtPlain(picked.text("Retail_Price")));
    setCell(LineRole::Agio, row, picked.text("Out_Agio"));
    setCell(LineRole::UnitPrice, row, TMVarsFormat::FormatAmtPlain(picked.text("Out_UnitPrice")));
    CodeResult.crFields.clear();
    RecalcTotals();
}

// A saved line stays: its quantity set to 0 takes it out of the paper.
void TPresalesForm::btnDeleteClick() { shared::DeleteUnsavedLine(*this); }

// ---- draft, checks and save ----

PresalesCheckView TPresalesForm::CheckView() const
{
    // isVisibleTo(this) tells whether a box is offered on this form even while the window itself
    // is hidden, so the answer does not depend on the window being on screen.
    PresalesCheckView v;
    v.clientTypeShown = eClientType_ID->isVisibleTo(this);
    v.clientShown = eClient_ID2->isVisibleTo(this);
    v.clientNameShown = mClient_Name->isVisibleTo(this);
    v.bizTypeShown = eoBizType_ID->isVisibleTo(this);
    v.bizTypeName = eoBizType_Name->text();
    v.rowRemarkShown = isShown(LineRole::RowRemark);
    v.scanBar = psYes(SysPara.ScanBar);
    return v;
}

// A snapshot of the form in the shape that the checks and the save routines take. Codes are
// trimmed, while names and totals go in as shown. TaPact_F calls this first and then adds its own
// columns.
PresalesDraft TPresalesForm::Draft() const
{
    PresalesDraft d;
    d.member = m_names.member;
    d.mode = Mode;
    d.simpleMode = SysPara.SysModel == 1;
    d.unit = DBVar->CurComUnit_ID;
    d.date = eDocDate->date();
    d.number = eNumber->text().trimmed();
    d.stateText = eState->text();
    d.clientTypeId = eClientType_ID->text().trimmed();
    d.clientId2 = eClient_ID2->text().trimmed();
    d.clientName = mClient_Name->text();
    d.bizTypeId = eoBizType_ID->text().trimmed();
    d.dutyName = eDuty->text();
    d.remark = eRemark->toPlainText();
    d.sumAmt = eSum_Amt->text();
    d.numSum = eNumSum->text();
    d.fitPrice = eFitPrice->text();
    d.totalOutAgio = eTotalOut_Agio->text();
    d.leaguerCard = eLeaguer_Card->text();
    d.inputMan = CurOperator.Operator_Name;
    // SysDate is ISO text; when it is empty the computer's own date stands in.
    d.inputDate = TMVarsFormat::SysDate.isEmpty() ? QDate::currentDate() : QDate::fromString(TMVarsFormat::SysDate, Qt::ISODate);
    d.lines = ReadLines();
    return d;
}

// The result is true when a fault was found, so true means the paper was refused. Draft() and
// Checks() are virtual, so a derived form's columns and checks are covered.
bool TPresalesForm::CheckInput()
{
    m_checked = Draft();
    const std::optional<Fault> f = ValidatePresales(Checks(), m_checked, CheckView());
    // What the checks completed goes back on screen, refused or not.
    WriteLines(m_checked.lines);
    // Signals stay blocked because the draft is already settled: ClientChanged() would otherwise
    // replace the card and total discount on screen, which would then differ from the values held
    // in m_checked.
    eoBizType_ID->blockSignals(true);
    eoBizType_ID->setText(m_checked.bizTypeId);
    eoBizType_ID->blockSignals(false);
    eDuty->setText(m_checked.dutyName);
    eClient_ID2->blockSignals(true);
    eClient_ID2->setText(m_checked.clientId2);
    eClient_ID2->blockSignals(false);
    // Reported after the write-back, so the cursor lands in a cell that already shows the
    // completed values.
    if (f)
        ReportFault(this, *f, [this](int row, int c) { focusFaultCell(row, c); });
    return f.has_value();
}

bool TPresalesForm::SaveNew(QString& newNo)
{
    // Saves what CheckInput() left in m_checked, not the boxes. An empty number means the save
    // failed, and the box then keeps its earlier text.
    newNo = SaveNewPresales(m_checked);
    if (!newNo.isEmpty())
        eNumber->setText(newNo);
    return !newNo.isEmpty();
}

// Also works from m_checked, so edits made after the checks would not be stored.
bool TPresalesForm::SaveModified() { return SaveModifiedPresales(m_checked); }

}  // namespace presales
