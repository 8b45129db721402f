/*
 * Puts a saved sales-out back into the window for modification and, in the repair edition, draws a
 * repair order into the sales-out being entered. SetupRepairCommands wires the controls; both
 * pickers, the Enter key and the repair-order query then end in LoadRepairOrder. The order number
 * travels through the field eFix_No, so it has to be written there before that call.
 * LoadRepairOrder either hands an existing sales-out to LoadOutMemo or copies the order's header
 * and lets LoadRepairItems add the lines. FillRepairDraft takes the repair fields from the form
 * into the draft.
 */
#include "sales/outmemoload.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

#include "core/linegrid.h"
#include "core/coderesult.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/hooks/repair.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/outmemoloader.h"
#include "sales/outreopenview.h"
#include "sales/outreopen.h"
#include "sales/reopenoutmemo.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/pickers/histories.h"

namespace sales {

namespace {

// Just the exact capital "Y" switches an option on; "y", a blank or a padded value counts as off.
bool repairYes(const QString& v) { return v == QLatin1String("Y"); }

// A click into the repair-order field clears its placeholder.
class RepairFieldClickClears : public QObject {
public:
    // The field is the parent of this object and deletes it, so the creator need not keep the
    // pointer and m_field stays valid for the filter's whole life.
    explicit RepairFieldClickClears(QLineEdit* field) : QObject(field), m_field(field) { field->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The text must equal the placeholder exactly, so a number already chosen or typed
        // survives a click.
        if (event->type() == QEvent::MouseButtonPress && m_field->text() == RepairFieldPlaceholder())
            m_field->clear();
        // The event is passed on, so the field still handles the press itself and places its
        // cursor.
        return false;
    }

private:
    QLineEdit* m_field;
};

// Null when the form holds no line edit of that name, which is why the callers test the result.
QLineEdit* repairEdit(const QWidget* form, const char* name) { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }

// The order number of 报修单号; the placeholder counts as none.
QString repairOrderNo(const QWidget* form)
{
    // A missing field, a blank one and the placeholder all come out as empty, so callers need one
    // test for "no order chosen".
    const QLineEdit* e = repairEdit(form, "eFix_No");
    const QString no = e ? e->text().trimmed() : QString();
    return no == RepairFieldPlaceholder() ? QString() : no;
}

} // namespace

QString RepairOrderPickCondition()
{
    // The brackets around the whole group keep the "or" parts from escaping the conditions it is
    // appended to. With either option on, the text reads: and (CurState='报修' or CurState='已领料' or
    // (CurState is NULL)). The null test is separate because in SQL a comparison with null is not
    // true, so orders without a state would otherwise drop out.
    const bool drawnAgain = repairYes(SysPara.ListMoreFix) || repairYes(SysPara.OneFixToMutiOut);
    return QStringLiteral(" and (CurState='报修'") + (drawnAgain ? QStringLiteral(" or CurState='已领料' ") : QString())
           + QStringLiteral(" or (CurState is NULL)) ");
}

void TOutMemo_F::LoadOutMemo(const QVariantMap& row, QChar mode)
{
    // Own data, then finance bookings when modifying; the reopener's refusals otherwise stay its own.
    const shared::ReopenSource source = shared::ReopenSource::fromRow(row);
    // The rules are changed on a local copy: the settled checks are emptied and the finance check
    // is set for mode E. ReopenAllowed is asked before any control is touched, so a refusal leaves
    // the window as it was.
    shared::ReopenMember refusals = sales::OutMemoReopenMember(source);
    refusals.settledSaleField.clear();
    refusals.settledSql.clear();
    refusals.financeModes = QStringLiteral("E");
    if (!shared::ReopenAllowed(refusals, source, mode))
        return;

    EnsureReopenControls();
    Mode = mode;
    SetOprHint(QStringLiteral("修改") + QStringLiteral("记录"));
    ShowCarFields(true);
    NLoadFromIn->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnPrintBan), static_cast<QWidget*>(btnPrnPos),
                       static_cast<QWidget*>(btnOK), static_cast<QWidget*>(btnAgio), static_cast<QWidget*>(btnSetTax),
                       static_cast<QWidget*>(btnLoc)})
        w->setEnabled(true);
    setControlEnabled(QStringLiteral("btnHisPrice"), true);
    eAudit_State->setEnabled(false);
    ePaper_No->setEnabled(true);

    reopenView().FillSavedHeader(OutSavedHeader(row), false);
    // Cleared before the document is filled in, so rows of a longer document shown earlier cannot
    // remain below the new lines.
    TMVarsGrid::ClearGrid(StringGrid1);
    OutMemoLoaded loaded;
    reopenView().FillSavedDocument(mode, false, loaded);
    // The quantity column current, on the row the cursor stands.
    const QSignalBlocker quiet(StringGrid1->selectionModel());
    // Row 0 holds the captions and currentRow is -1 without a current cell, so the row is raised
    // to at least 1: -1 and 0 become 1, while 5 stays 5. The blocker holds back the selection
    // model's signals until the function ends, so nothing listening to them reacts to this move,
    // and NoUpdate leaves the selection alone.
    StringGrid1->selectionModel()->setCurrentIndex(StringGrid1->model()->index(qMax(1, StringGrid1->currentRow()), col(LineRole::Num)),
                                                   QItemSelectionModel::NoUpdate);
}

void TOutMemo_F::LoadRepairOrder()
{
    const QString number = repairOrderNo(this);
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // Shared by the three statements below, so each must name Fix_No before ComUnit_ID.
    const QVariantList key{number, unit};
    // Unless several sales-outs per order are allowed, any count other than "0" leads to the
    // existing document.
    if (!repairYes(SysPara.OneFixToMutiOut)
        && TMVarsSql::SqlText(QStringLiteral("select count(*) from V_aOutMemo where Fix_No=? and ComUnit_ID=? "), key)
               != QLatin1String("0")) {
        // The order has its sales-out already: that one is modified instead.
        if (TDBVarUnit::HasRight(QStringLiteral("BY")))
            LoadOutMemo(shared::ReadRecord(QStringLiteral("select * from V_aOutMemo where Fix_No=? and ComUnit_ID=? "), key),
                        QLatin1Char('E'));
        // Reached without the right BY as well: the operator then gets no modification, but the
        // order is not drawn a second time either.
        return;
    }
    const QVariantMap order = shared::ReadRecord(
        QStringLiteral("select Car_No,Car_Type,Car_KM,Client_IDF,SendCar_Man,ClientType_ID,Work_Man from bCarFix "
                       "where Fix_No=? and ComUnit_ID = ? "),
        key);
    const auto field = [&order](const char* name) { return shared::RecordText(order, QString::fromLatin1(name)).trimmed(); };
    if (QLineEdit* e = repairEdit(this, "eCar_No"))
        e->setText(field("Car_No"));
    if (QLineEdit* e = repairEdit(this, "eCar_Type"))
        e->setText(field("Car_Type"));
    if (QLineEdit* e = repairEdit(this, "eCar_KM"))
        e->setText(TMVarsFormat::FormatNum(field("Car_KM")));
    eClient_ID2->setText(field("Client_IDF"));
    ShowClientDebts();
    // Written after ShowClientDebts, so the order's SendCar_Man stands whatever that call does to
    // the name.
    eClient_Name->setText(field("SendCar_Man"));
    eClientType_ID->setText(field("ClientType_ID"));
    if (QLineEdit* e = repairEdit(this, "eDrawMate_Man"))
        e->setText(field("Work_Man"));
    ShowCarFields(true);
    if (SysPara.SysModel == 1)
        mClient_Name->setText(eClient_Name->text());

    // The lock depends on the name and not on the code, so while no type name is shown the code
    // stays open for entry. The client code below follows the same rule.
    if (!eClientType_Name->text().trimmed().isEmpty())
        eClientType_ID->setEnabled(false);
    if (!eClient_Name->text().trimmed().isEmpty())
        eClient_ID2->setEnabled(false);
    // These three follow the client code field: closed when the order supplied a client name, open
    // when it did not.
    for (QWidget* w : {static_cast<QWidget*>(eLeaguer_Card), static_cast<QWidget*>(mClient_Name), static_cast<QWidget*>(eCo_Seller)})
        w->setEnabled(eClient_ID2->isEnabled());
    LoadRepairItems();
    if (!eClient_Name->text().trimmed().isEmpty())
        eInvoice_No->setFocus();
}

void TOutMemo_F::LoadRepairItems()
{
    // With repair stock kept apart the items are booked by the settlement.
    if (repairYes(SysPara.Store_Fix))
        return;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // The items are found by Fix_ID, so the number in eFix_No is translated first.
    const QString fixId = TMVarsSql::SqlText(QStringLiteral("select Fix_ID from bCarFix where ComUnit_ID = ? and Fix_No=? "),
                                             {unit, repairOrderNo(this)});
    const QVariantList items = shared::ReadRecords(
        QStringLiteral("select Material_ID,Material_Name from V_bCarSubFix where 1=1  and Fix_ID=? and ComUnit_ID=?"),
        {fixId, unit});
    // Searches upward for the last row with a goods code, so the items go below lines already
    // entered. With 10 rows and goods in rows 1 and 2, it runs from 9 down to 2 and the first item
    // lands in row 3. On an empty grid it stops at the caption row 0 and the first item takes row
    // 1.
    int row = StringGrid1->rowCount() - 1;
    while (row > 0 && cell(LineRole::GoodsId, row).trimmed().isEmpty())
        --row;
    for (const QVariant& item : items) {
        const QVariantMap m = item.toMap();
        // The row is advanced before the test, so the grid grows by one row exactly when needed:
        // row 10 on a grid of 10 rows makes it 11.
        if (++row >= StringGrid1->rowCount())
            StringGrid1->setRowCount(row + 1);
        SetGridCell(StringGrid1, 0, row, QString::number(row));
        setCell(LineRole::GoodsId, row, shared::RecordText(m, QStringLiteral("Material_ID")));
        setCell(LineRole::GoodsName, row, shared::RecordText(m, QStringLiteral("Material_Name")));
        // Each service item starts with quantity 1; no price is set here.
        setCell(LineRole::Num, row, QStringLiteral("1"));
    }
}

void TOutMemo_F::FillRepairDraft(SalesOutDraft& d) const
{
    // Turns the placeholder into an empty text, so that "请选择..." does not reach the draft as an
    // order number or plate.
    const auto text = [this](const char* name) {
        const QLineEdit* e = repairEdit(this, name);
        const QString t = e ? e->text().trimmed() : QString();
        return t == RepairFieldPlaceholder() ? QString() : t;
    };
    d.fixNo = text("eFix_No");
    d.carNo = text("eCar_No");
    d.carType = text("eCar_Type");
    d.carKm = text("eCar_KM");
    d.drawMateMan = text("eDrawMate_Man");
}

// Meant to run once per window: existing controls are reused, but each run adds its signal
// connections, and a second one would make every click act twice.
void TOutMemo_F::SetupRepairCommands()
{
    if (SysPara.EditionNo != '4')
        return;
    // Has to precede the lookups by name below, which find just the controls that exist at that
    // moment.
    EnsureReopenControls();
    auto* car = findChild<QWidget*>(QStringLiteral("pCar"));
    auto* carGrid = car ? qobject_cast<QGridLayout*>(car->layout()) : nullptr;
    QLineEdit* fixNo = repairEdit(this, "eFix_No");
    QLineEdit* carNo = repairEdit(this, "eCar_No");
    if (!carGrid || !fixNo || !carNo)
        return;
    FormBuilder b(car, carGrid);
    for (QLineEdit* e : {fixNo, carNo}) {
        // The button is looked up as the field's name plus "Btn", for example eFix_NoBtn, and made
        // only when there is none.
        auto* btn = findChild<QToolButton*>(e->objectName() + QStringLiteral("Btn"));
        if (!btn)
            btn = b.pickButton(e);
        connect(btn, &QToolButton::clicked, this, e == fixNo ? &TOutMemo_F::eFix_NoBtnClick : &TOutMemo_F::eCar_NoBtnClick);
        e->setText(RepairFieldPlaceholder());
    }
    // Enter on an empty field or on the placeholder does nothing.
    connect(fixNo, &QLineEdit::returnPressed, this, [this] {
        if (!repairOrderNo(this).isEmpty())
            LoadRepairOrder();
    });
    new RepairFieldClickClears(fixNo);

    auto* action = findChild<QComboBox*>(QStringLiteral("cbFix"));
    // The order of the three entries is fixed by cbFixClick, which takes index 1 as browsing and 2
    // as modifying.
    if (!action) {
        action = b.make<QComboBox>("cbFix", -1);
        action->addItems({QStringLiteral("操作..."), QStringLiteral("浏览报修单"), QStringLiteral("修改报修单")});
        carGrid->addWidget(action, carGrid->rowCount(), 0, 1, -1);
    }
    action->setCurrentIndex(0);
    // The activated signal comes from the operator's choice, even of the entry already shown, so a
    // command can be repeated; setting the index in code does not raise it.
    connect(action, &QComboBox::activated, this, &TOutMemo_F::cbFixClick);

    auto* query = findChild<QPushButton*>(QStringLiteral("btnCarFixQry"));
    if (!query) {
        query = new QPushButton(QStringLiteral("报修单查询&D"), Panel1);
        query->setObjectName(QStringLiteral("btnCarFixQry"));
        query->setFocusPolicy(btnPrint->focusPolicy());
        SetControlTag(query, -1);
        // Placed directly right of btnQry: with that button at position 3, this one goes to 4.
        if (auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout()))
            bar->insertWidget(bar->indexOf(btnQry) + 1, query);
    }
    connect(query, &QPushButton::clicked, this, &TOutMemo_F::btnCarFixQryClick);
}

void TOutMemo_F::btnCarFixQryClick()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("CX")))
        return;
    // Entry 0 must exist before it is cleared by index, since indexing an empty list is not
    // allowed.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    CodeResult.crFields[0].clear();
    // The flag and entry 0 are how the chooser reports back. Both are reset first, so a result
    // left by an earlier choice is not taken for a new one.
    TDBVarUnit::AutoInFlag = false;
    {
        shared::OpenedWindow chooser = shared::OpenedWindow::create(QStringLiteral("TCarFixQry_F"), QString(), this);
        if (!chooser)
            return;
        chooser.widget()->setWindowTitle(QStringLiteral("报修单查询"));
        chooser.show(QStringLiteral("btnGetCarInfor"));
        chooser.execAndFree();
    }
    // Both the flag and a number must have been set while the chooser was open; otherwise the
    // window stays unchanged.
    const QString number = CodeResult.crFields.value(0).trimmed();
    if (!TDBVarUnit::AutoInFlag || number.isEmpty())
        return;
    // The click comes before the number is written, so nothing it does to the fields can overwrite
    // that number.
    if (btnAdd->isEnabled())
        btnAdd->click();
    if (QLineEdit* e = repairEdit(this, "eFix_No"))
        e->setText(number);
    LoadRepairOrder();
}

// The text in the field, if it is a real entry, is handed to the picker as its starting value. An
// empty result leaves the form untouched.
void TOutMemo_F::eFix_NoBtnClick()
{
    QLineEdit* e = repairEdit(this, "eFix_No");
    CodeResult.crFields.clear();
    const QString number = shared::PickCarFix(repairOrderNo(this), RepairOrderPickCondition(), 3).text("Fix_No");
    if (number.isEmpty() || !e)
        return;
    e->setText(number);
    LoadRepairOrder();
}

// Searches by plate, yet the result is an order number: it goes into eFix_No, and LoadRepairOrder
// then fills the plate from the order.
void TOutMemo_F::eCar_NoBtnClick()
{
    QLineEdit* plate = repairEdit(this, "eCar_No");
    QLineEdit* order = repairEdit(this, "eFix_No");
    const QString text = plate && plate->text() != RepairFieldPlaceholder() ? plate->text() : QString();
    CodeResult.crFields.clear();
    const QString number = shared::PickCarFix(text, RepairOrderPickCondition(), 4).text("Fix_No");
    if (number.isEmpty() || !order)
        return;
    order->setText(number);
    LoadRepairOrder();
}

// Entry 0 is just the caption, so it is ignored along with an empty order number. Only modifying
// asks for the right BX.
void TOutMemo_F::cbFixClick(int item)
{
    const QString number = repairOrderNo(this);
    if (number.isEmpty() || item < 1 || item > 2)
        return;
    const bool modify = item == 2;
    if (modify && !TDBVarUnit::HasRight(QStringLiteral("BX")))
        return;
    const QVariantMap order = shared::ReadRecord(QStringLiteral("select * from V_bCarSubFix where Fix_No=? "), {number});
    hooks::repair::ReopenCarFix(order, modify ? QLatin1Char('E') : QLatin1Char('0'));
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

} // namespace sales
