/*
 * The reservation entry window: it adds a warehouse, a number of days and delivered and remaining
 * quantities to the common pre-sales form. The warehouse in the header drives the rest: a change
 * updates its name, is copied to every line and has the stock column read again. Most overrides
 * run the base step first and then adjust its result, an order to keep. A new document goes
 * through PresetNew and StartNewLines, a stored one through LoadLines; both paths end with the
 * date locked and the stock read. Draft adds the days and the warehouse for the save.
 */
#include "presales/tahold_f.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/linegrid.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "presales/holdstock.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"

namespace presales {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

bool hfYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// A days parameter, its default when blank or no number.
int hfDays(const QString& para, int fallback)
{
    // Zero and negative numbers also take the default: with a fallback of 5, "0" gives 5 and "8"
    // gives 8.
    const int n = TMVarsFormat::SafeStrToInt(para.trimmed());
    return n > 0 ? n : fallback;
}

int hfMaxDays() { return hfDays(SysPara.MaxHold_Days, 5); }

// Days typed beyond the range are taken while typing and brought back into it when the box is
// left (a plain spin box would refuse the keys).
class HoldDaysBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& text, int& pos) const override
    {
        // With a range of 1 to 5 the base calls "12" invalid and would drop the key; as
        // intermediate it stays until the box is left. Text that is no number, such as "1x", stays
        // refused.
        const QValidator::State s = QSpinBox::validate(text, pos);
        bool number = false;
        text.trimmed().toInt(&number);
        return s == QValidator::Invalid && number ? QValidator::Intermediate : s;
    }
    void fixup(QString& text) const override
    {
        // With a range of 1 to 5, "12" becomes "5" and "0" becomes "1"; text without a number is
        // left to the base.
        bool number = false;
        const int n = text.trimmed().toInt(&number);
        if (number)
            text = QString::number(std::clamp(n, minimum(), maximum()));
        else
            QSpinBox::fixup(text);
    }
};

PresalesFormNames holdNames()
{
    PresalesFormNames n;
    n.decl = {QStringLiteral("TaHold_F"), QStringLiteral("aHold_F"), QStringLiteral("Hold"), QString()};
    n.decl.copyPreviousLine = false;
    n.decl.remainPicker = false;
    n.decl.pasteItem = false;
    n.member = &HoldMember();
    n.number = "eHold_No";
    n.date = "eHold_Date";
    n.state = "eHold_State";
    n.duty = "eDuty_Name";
    n.dutyCaption = QStringLiteral("负责人");
    n.kindWord = QStringLiteral("预留单");
    // The width keys iOutH_Num and iOdd_Num must match those WidthKeyOrder appends.
    n.extraColumns = {
        {LineRole::InINum, QStringLiteral("已出库数"), QStringLiteral("iOutH_Num"), QStringLiteral("OutH_Num"), CellAlign::Right,
         Qt::red},
        {LineRole::OddNum, QStringLiteral("剩余数量"), QStringLiteral("iOdd_Num"), QString(), CellAlign::Right},
    };
    // The warehouse each line's stock is read for: the header's, as stored on a reopened line.
    n.trailingColumns = {
        {LineRole::StoreId, QStringLiteral("仓库"), QString(), QStringLiteral("StorePos_ID"), CellAlign::Left, Qt::black,
         [] { return false; }},
    };
    return n;
}

}  // namespace

TaHold_F::TaHold_F(QWidget* parent) : TPresalesForm(holdNames(), parent)
{
    // Second names for the base's own widgets, not new ones: a change through either name affects
    // the same control.
    eHold_No = eNumber;
    eHold_Date = eDocDate;
    eHold_State = eState;
    eDuty_Name = eDuty;
    // The server's date, out of the user's reach in every mode.
    SetControlTag(eHold_Date, -1);
    eHold_Date->setEnabled(false);
    // No member card, discount choice or price history on a reservation.
    for (QWidget* w : {static_cast<QWidget*>(eLeaguer_Card), pHead->findChild<QWidget*>(QStringLiteral("lLeaguer_Card")),
                       static_cast<QWidget*>(cbCacuAgio), static_cast<QWidget*>(btnHisPrice)})
        if (w)
            w->setVisible(false);

    // Warehouse and days.
    auto* pHold = new QWidget(pHead);
    pHold->setObjectName(QStringLiteral("pHold"));
    auto* holdGrid = new QGridLayout(pHold);
    holdGrid->setContentsMargins(0, 0, 0, 0);
    // Spans the header rows that exist at this point, so the panel stands beside them without
    // moving the base's fields.
    headGrid()->addWidget(pHold, 0, 4, headGrid()->rowCount(), 1);
    FormBuilder h(pHold, holdGrid);
    eStorePos_ID = h.lineEdit("eStorePos_ID", QStringLiteral("仓库"), 0, 8);
    QToolButton* storeBtn = h.pickButton(eStorePos_ID);
    eStorePos_Name = h.make<QLineEdit>("eStorePos_Name", -1);
    eStorePos_Name->setReadOnly(true);
    holdGrid->addWidget(eStorePos_Name, h.row(), 2);
    // The days go one row below the warehouse, placed by hand next to the builder's own row.
    const int daysRow = h.row() + 1;
    holdGrid->addWidget(h.label("lHold_Days", QStringLiteral("预留天数")), daysRow, 0);
    eHold_Days = h.make<HoldDaysBox>("eHold_Days");
    eHold_Days->setRange(1, hfMaxDays());
    // Typed out of range, the days come back into it when the box is left.
    eHold_Days->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    holdGrid->addWidget(eHold_Days, daysRow, 1);

    // The held-out and remaining totals beside the family's.
    auto* pSums = new QWidget(pBottom);
    pSums->setObjectName(QStringLiteral("pSums"));
    auto* sumGrid = new QGridLayout(pSums);
    sumGrid->setContentsMargins(0, 0, 0, 0);
    bottomGrid()->addWidget(pSums, 0, 4, bottomGrid()->rowCount(), 1);
    FormBuilder b(pSums, sumGrid);
    eOutH_Sum = b.lineEdit("eOutH_Sum", QStringLiteral("已出库总数"), -1);
    eOutH_Sum->setReadOnly(true);
    eOdd_Sum = b.lineEdit("eOdd_Sum", QStringLiteral("总剩余数"), -1);
    eOdd_Sum->setReadOnly(true);
    if (QLabel* l = pBottom->findChild<QLabel*>(QStringLiteral("lNumSum")))
        l->setText(QStringLiteral("总数量"));

    NHoldNum = PopupMenu1->addAction(QStringLiteral("预留数量"));
    NHoldNum->setObjectName(QStringLiteral("NHoldNum"));

    connect(storeBtn, &QToolButton::clicked, this, &TaHold_F::eStorePos_IDBtnClick);
    // Fires for texts set by code as well as typed ones, so PresetNew and the picker need no call
    // of their own to update the name.
    connect(eStorePos_ID, &QLineEdit::textChanged, this, &TaHold_F::StoreChanged);
    connect(eStorePos_ID, &QLineEdit::returnPressed, this, [this] {
        eClientType_ID->setFocus();
        eClientType_ID->selectAll();
    });
    connect(eDuty_Name, &QLineEdit::returnPressed, this, [this] { eRemark->setFocus(); });
    connect(NHoldNum, &QAction::triggered, this, &TaHold_F::NHoldNumClick);
}

const QStringList& TaHold_F::WidthKeyOrder() const
{
    // Built once, on the first call. The own keys come after the base's, which keep their
    // positions.
    static const QStringList keys = TPresalesForm::WidthKeyOrder() + QStringList{"iOutH_Num", "iOdd_Num"};
    return keys;
}

// ---- new reservation ----

void TaHold_F::PresetNew()
{
    TPresalesForm::PresetNew();
    // Read again for each new document, and before the days are set below, because setValue cuts
    // to the range: a default of 3 under a maximum of 2 gives 2.
    eHold_Days->setMaximum(hfMaxDays());
    // The server's date: the login's expiry counts from it. Its number follows the date.
    const QDate server = QDate::fromString(TMVarsSql::GetServerDate().trimmed().left(10), Qt::ISODate);
    // If the server's date can't be read, the date the base has preset stays.
    if (server.isValid())
        eHold_Date->setDate(server);
    // With StoreNull the user starts from a blank warehouse; otherwise from the one remembered at
    // the last RememberForNext, or "1" when that is blank.
    if (hfYes(SysPara.StoreNull))
        eStorePos_ID->clear();
    else
        eStorePos_ID->setText(LastStorePos_ID.isEmpty() ? QStringLiteral("1") : LastStorePos_ID);
    eHold_Days->setValue(hfDays(SysPara.DefHold_Days, 3));
}

void TaHold_F::StartNewLines()
{
    TPresalesForm::StartNewLines();
    // Needed here because StoreChanged skips the stock while the box isn't visible, as when the
    // preset runs before the window is shown.
    RefreshStockColumn();
    eHold_Date->setEnabled(false);
    // isVisibleTo asks whether the field would show once the form does, so this also works before
    // the window is on screen, where isVisible would be false.
    if (eClientType_ID->isVisibleTo(this)) {
        eClientType_ID->setFocus();
        eClientType_ID->selectAll();
    }
}

void TaHold_F::RememberForNext()
{
    TPresalesForm::RememberForNext();
    LastStorePos_ID = eStorePos_ID->text().trimmed();
}

void TaHold_F::EditStateChanged(bool editing)
{
    if (!editing)
        return;
    const QString goods = SysPara.GoodsTitle;
    // The same parameter decides GoodsPickMode, so the hint and the picker must be changed
    // together.
    lSelID->setText(hfYes(SysPara.PermitOut)
                        ? QStringLiteral("双击光标所在行选择") + goods
                        : QStringLiteral("有库存的") + goods + QStringLiteral("才能进行预留！双击光标所在行选择") + goods);
}

// ---- warehouse and stock ----

void TaHold_F::StoreChanged()
{
    eStorePos_Name->setText(HoldStoreName(eStorePos_ID->text()));
    // A hidden box means the form is still being set up; StartNewLines and LoadLines then read the
    // stock once themselves.
    if (eStorePos_ID->isVisible())
        RefreshStockColumn();
}

void TaHold_F::RefreshStockColumn()
{
    // A blank warehouse is allowed: the heading then speaks of total stock, and the blank is
    // passed on to the read.
    const QString store = eStorePos_ID->text().trimmed();
    const int stockCol = col(LineRole::RemainNum);
    SetGridCell(StringGrid1, stockCol, 0, store.isEmpty() ? QStringLiteral("总库存数") : QStringLiteral("库存数"));
    // Two lists in step: with goods in grid rows 1 and 3, rows holds 1 and 3, and the second stock
    // figure goes to row 3. The same goods on two lines is listed twice, so both get a figure.
    QList<int> rows;
    QStringList goods;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        // Set on empty lines too, so every line agrees with the header.
        setCell(LineRole::StoreId, r, store);
        if (!cell(LineRole::GoodsId, r).trimmed().isEmpty() && !cell(LineRole::GoodsName, r).trimmed().isEmpty()) {
            rows << r;
            goods << cell(LineRole::GoodsId, r).trimmed();
        }
    }
    if (goods.isEmpty())
        return;
    const auto stock = ReadHoldStock(goods, store);
    // When the read fails, the figures already in the grid stay.
    if (!stock)
        return;
    for (int k = 0; k < rows.size(); ++k)
        setCell(LineRole::RemainNum, rows[k], TMVarsFormat::FormatNum((*stock)[k]));
}

void TaHold_F::LineFilled(int row)
{
    // Set before the base fills the line, so the warehouse is already in the row when that code
    // runs.
    setCell(LineRole::StoreId, row, eStorePos_ID->text().trimmed());
    TPresalesForm::LineFilled(row);
}

void TaHold_F::eStorePos_IDBtnClick()
{
    const PickedRow picked = shared::PickStore(QString(), QStringLiteral(" and ComUnit_ID=")
                                                              + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '));
    if (!picked || picked.fields().isEmpty())
        return;
    // The first field of the picked row is taken as the warehouse ID. Setting it runs
    // StoreChanged; the signal after it then moves the focus on, just as Return does after typing.
    eStorePos_ID->setText(picked.text(picked.fields().at(0)));
    emit eStorePos_ID->returnPressed();
}

QString TaHold_F::GoodsPickCondition() const
{
    // A condition to append to an existing where clause. It leaves out goods whose ID starts with
    // FW: "FW01" is dropped, "AFW1" stays. SubstrArgs writes the arguments as the database in use
    // expects them.
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

QChar TaHold_F::GoodsPickMode() const { return hfYes(SysPara.PermitOut) ? QLatin1Char('M') : QLatin1Char('A'); }

void TaHold_F::NHoldNumClick()
{
    const int row = StringGrid1->currentRow();
    // Row 0 holds the headings, and the current row is -1 when no cell is current.
    if (row < 1 || cell(LineRole::GoodsId, row).trimmed().isEmpty())
        return;
    shared::ShowHoldNum(cell(LineRole::GoodsId, row).trimmed(), cell(LineRole::GoodsName, row) + cell(LineRole::Pattern, row));
}

void TaHold_F::OpenDocumentQuery() { shared::OpenHoldQry(); }

QString TaHold_F::HistoryStore(LineHistory kind, int row) const
{
    // Only the sales-out history is narrowed to the header's warehouse; other kinds get the answer
    // of TDocEntryForm.
    return kind == LineHistory::Out ? eStorePos_ID->text().trimmed() : TDocEntryForm::HistoryStore(kind, row);
}

// ---- reopened ----

bool TaHold_F::LoadLines(const QString& sql, const QVariantList& values)
{
    if (!TPresalesForm::LoadLines(sql, values))
        return false;
    // The header's date and days as stored (the reopener gives the unit and the number).
    if (values.size() >= 2) {
        // Row 1 stands for the document's header. The first two values must be the unit and then
        // the number, as the statement below binds them in that order.
        QSqlQuery q(TMVarsSql::Connection());
        if (TMVarsSql::OpenSql(q, QStringLiteral("select Hold_Date,Hold_Days from aHold where ComUnit_ID=? and Hold_No=? and RowNo=1"),
                               {values.at(0), values.at(1)})
            && q.next()) {
            eHold_Date->setDate(q.value(0).toDate());
            eHold_Days->setValue(q.value(1).toInt());
        }
        q.finish();
    }
    eHold_Date->setEnabled(false);
    // Comes after the lines are loaded, since only lines with goods get a stock figure.
    RefreshStockColumn();
    return true;
}

// ---- lines and totals ----

bool TaHold_F::CellSelectable(int column, int row) const
{
    // This grid has columns the base doesn't know, so a column number can't be handed on as it is.
    // It is turned into its role here, and the base gets the column that ColumnOfRole gives for
    // that role.
    const LineRole role = HoldRoleOfColumn(column);
    // Delivered and remaining quantities, the line key and the warehouse are shown or kept by the
    // form, so the cursor can't enter them.
    if (role == LineRole::InINum || role == LineRole::OddNum || role == LineRole::LineKey || role == LineRole::StoreId)
        return false;
    return TPresalesForm::CellSelectable(ColumnOfRole(role), row);
}

bool TaHold_F::RecalcTotals()
{
    // When the base reports false, the delivered and remaining totals are left as they were.
    if (!TPresalesForm::RecalcTotals())
        return false;
    RecalcRemaining(eOutH_Sum, eOdd_Sum);
    return true;
}

PresalesDraft TaHold_F::Draft() const
{
    PresalesDraft d = TPresalesForm::Draft();
    // Both are handed over as text, the days as "3" for instance, on top of what the base has
    // already put into the draft.
    SetHeaderText(d, QString::fromLatin1(kHoldDays), QString::number(eHold_Days->value()));
    SetHeaderText(d, QString::fromLatin1(kHoldStore), eStorePos_ID->text().trimmed());
    return d;
}

}  // namespace presales
