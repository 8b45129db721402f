/*
 * Edits one vehicle purchase order through the hooks that the record editor base calls. The
 * constructor lays the boxes out as receipt sentences; LoadRecord fills them from a row and
 * draft() collects them again for checking and saving. Write leaves the stored number in
 * m_savedNo, Written turns the outcome into flags and the printable number, and Idled consumes the
 * flags, so these three depend on running in that order. CurCarPre_No is shared between loading,
 * saving and printing and decides whether there is something to print.
 */
#include "repair/tcarpre_f.h"
#include "repair/repairkeys.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/fault.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/tdbvar.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "repair/carpre.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/valuelists.h"

namespace repair {

namespace {

const char* const kCarPrePrintSql = " select * from V_bCarPre where 1=1 ";

// A stored date as the box shows it: empty for NULL or the empty date.
QString carPreDateText(const QVariant& v)
{
    // NULL gives an invalid date, and a stored date in 1900 or earlier counts as empty too, so
    // both leave the box blank instead of showing a meaningless day.
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1900 ? TMVarsFormat::DateToText(d) : QString();
}

QString carPreAmtText(const QVariant& v)
{
    // NULL converts to 0 here, so it is shown just like a stored zero: blank when ZeroAmtToNull is
    // Y, otherwise as a formatted 0.
    const double value = v.toDouble();
    if (value == 0 && SysPara.ZeroAmtToNull == QLatin1String("Y"))
        return {};
    return TMVarsFormat::FormatAmtPlain(value);
}

} // namespace

TCarPre_F::TCarPre_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TCarPre_F"), QStringLiteral("bCarPre"), QStringLiteral("CarPre_No")}, parent)
{
    btnPrint = new QPushButton(QStringLiteral("打印&P"), pTop);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    // The tag sets the button apart from the entry boxes; its enabled state is managed in this
    // class, by the constructor, LoadRecord and Idled, and follows CurCarPre_No.
    SetControlTag(btnPrint, -1);
    btnPrint->setEnabled(false);
    // count() - 1 puts the button before the last item of the bar: with six items it is inserted
    // at index 5 and the former last one moves to 6.
    if (auto* bar = qobject_cast<QHBoxLayout*>(pTop->layout()))
        bar->insertWidget(bar->count() - 1, btnPrint);

    FormBuilder b(pBack);
    auto* receipt = new QVBoxLayout;
    backGrid()->addLayout(receipt, 0, 0);
    QHBoxLayout* line = nullptr;
    // The helpers below add to whatever row `line` points at, so newLine() has to run before the
    // first of them; until then the pointer is null.
    const auto newLine = [&] {
        line = new QHBoxLayout;
        receipt->addLayout(line);
    };
    const auto text = [&](const QString& words) { line->addWidget(new QLabel(words, pBack)); };
    const auto edit = [&](const char* name, int maxLength, int width = 0) {
        auto* e = b.make<QLineEdit>(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        if (width > 0)
            e->setMinimumWidth(width);
        // Boxes wider than 150 take the spare width of their row, the others keep their size: 160
        // gets stretch 1, while 140 gets 0.
        line->addWidget(e, width > 150 ? 1 : 0);
        return e;
    };
    const auto amount = [&](const char* name) {
        QLineEdit* e = edit(name, 9, 90);
        e->setAlignment(Qt::AlignRight);
        return e;
    };

    newLine();
    lCarPre_No = b.label("lCarPre_No", QStringLiteral("订购单号"));
    line->addWidget(lCarPre_No);
    eCarPre_No = edit("eCarPre_No", 15, 100);
    eCarPre_No->setReadOnly(true);
    text(QStringLiteral("订购日期"));
    eCarPre_Date = b.make<QDateEdit>("eCarPre_Date");
    eCarPre_Date->setCalendarPopup(true);
    eCarPre_Date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    line->addWidget(eCarPre_Date);
    line->addStretch();

    newLine();
    text(QStringLiteral("今收到"));
    eBuy_Name = edit("eBuy_Name", 80, 160);
    text(QStringLiteral("订金"));
    ePrePay_Amt = amount("ePrePay_Amt");
    text(QStringLiteral("元，用于订购"));
    eCar_Type = edit("eCar_Type", 20, 120);
    text(QStringLiteral("车型"));

    newLine();
    text(QStringLiteral("颜色"));
    eCar_Status = edit("eCar_Status", 10, 80);
    text(QStringLiteral("数量"));
    ePre_Num = amount("ePre_Num");
    text(QStringLiteral("单车价格"));
    eUnitPrice = amount("eUnitPrice");
    text(QStringLiteral("元，需我公司协助"));
    line->addStretch();

    newLine();
    text(QStringLiteral("办理"));
    ePlate_Name = edit("ePlate_Name", 20, 100);
    text(QStringLiteral("牌照，办理牌照费用"));
    ePlate_Fee = amount("ePlate_Fee");
    text(QStringLiteral("元，合计总价"));
    eAll_Amt = amount("eAll_Amt");
    // The total is worked out by CalcTotal from number, unit price and plate fee, so it is not
    // typed.
    eAll_Amt->setReadOnly(true);
    text(QStringLiteral("元"));
    line->addStretch();

    newLine();
    text(QStringLiteral("车主电话"));
    eTel = edit("eTel", 20, 140);
    text(QStringLiteral("身份证号"));
    eIDNo = edit("eIDNo", 18, 180);

    newLine();
    text(QStringLiteral("提货日期"));
    ePick_Date = edit("ePick_Date", 10, 100);
    text(QStringLiteral("现住址"));
    eAddr = edit("eAddr", 100, 300);

    newLine();
    text(QStringLiteral("补充内容"));
    eContent = edit("eContent", 100, 400);
    eContentBtn = b.make<QToolButton>("eContentBtn");
    eContentBtn->setText(QStringLiteral("..."));
    // Without a focus policy, a click on the button leaves the focus in the box being edited.
    eContentBtn->setFocusPolicy(Qt::NoFocus);
    line->addWidget(eContentBtn);

    newLine();
    text(QStringLiteral("声明"));
    eStatement = b.make<QPlainTextEdit>("eStatement");
    eStatement->setMaximumHeight(70);
    line->addWidget(eStatement, 1);

    newLine();
    text(QStringLiteral("购车人签字"));
    eBuySign_Name = edit("eBuySign_Name", 80, 160);
    text(QStringLiteral("签字日期"));
    eBuySign_Date = edit("eBuySign_Date", 10, 100);
    text(QStringLiteral("本单位名称"));
    eCom_Name = edit("eCom_Name", 80, 200);
    text(QStringLiteral("签字日期"));
    eComSign_Date = edit("eComSign_Date", 10, 100);
    receipt->addStretch();

    // textEdited reports typing only and not setText, so loading a record or writing normalised
    // amounts back keeps the stored total and does not recalculate it.
    for (QLineEdit* e : {ePre_Num, eUnitPrice, ePlate_Fee})
        connect(e, &QLineEdit::textEdited, this, [this] { CalcTotal(); });
    connect(eCar_Type, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end, so its place is kept and put back; otherwise
            // typing in the middle of a word would jump after each lower-case letter. setText does
            // not emit textEdited, so this handler does not call itself.
            const int at = eCar_Type->cursorPosition();
            eCar_Type->setText(t.toUpper());
            eCar_Type->setCursorPosition(at);
        }
    });
    connect(eContentBtn, &QToolButton::clicked, this, &TCarPre_F::eContentButtonClick);
    connect(btnPrint, &QPushButton::clicked, this, &TCarPre_F::btnPrintClick);

    setNameEdit(eBuy_Name);
    setKeyEdit(eCarPre_No);
    setLastEdit(eAddr);
    FormCreate();
    eCarPre_Date->setDate(TMVarsFormat::LogDateValue);
    ShowNumber(false);
}

CarPreDraft TCarPre_F::draft() const
{
    // The texts are passed on as typed, apart from the trimmed order number; CheckCarPre brings
    // dates and amounts into their stored form later, in Write.
    CarPreDraft d;
    d.EditMode = ch;
    d.CarPre_No = eCarPre_No->text().trimmed();
    d.CarPre_Date = eCarPre_Date->date();
    d.Buy_Name = eBuy_Name->text();
    d.PrePay_Amt = ePrePay_Amt->text();
    d.Pre_Num = ePre_Num->text();
    d.UnitPrice = eUnitPrice->text();
    d.Car_Type = eCar_Type->text();
    d.Car_Status = eCar_Status->text();
    d.Plate_Name = ePlate_Name->text();
    d.Plate_Fee = ePlate_Fee->text();
    d.All_Amt = eAll_Amt->text();
    d.Tel = eTel->text();
    d.IDNo = eIDNo->text();
    d.Pick_Date = ePick_Date->text();
    d.Addr = eAddr->text();
    d.Content = eContent->text();
    d.Statement = statementText();
    d.BuySign_Name = eBuySign_Name->text();
    d.BuySign_Date = eBuySign_Date->text();
    d.Com_Name = eCom_Name->text();
    d.ComSign_Date = eComSign_Date->text();
    return d;
}

// The memo's lines joined by CR LF, as the statement is stored and remembered.
QString TCarPre_F::statementText() const
{
    // toPlainText separates lines with a bare LF, so "a\nb" becomes "a\r\nb".
    return eStatement->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TCarPre_F::ShowNumber(bool shown)
{
    lCarPre_No->setVisible(shown);
    eCarPre_No->setVisible(shown);
}

void TCarPre_F::CalcTotal() { eAll_Amt->setText(CarPreTotalText(ePre_Num->text(), eUnitPrice->text(), ePlate_Fee->text())); }

QStringList TCarPre_F::TrimmedFields() const { return {QStringLiteral("Buy_Name")}; }

QVariantMap TCarPre_F::ReadRecord(const QString& recordKey) const { return ReadCarPre(recordKey); }

void TCarPre_F::LoadOrder()
{
    // The wanted number is put into key before reading, because Loaded compares it with
    // CurCarPre_No to find out whether a row really arrived.
    key = eCarPre_No->text().trimmed();
    LoadRecord(ReadRecord(key));
}

void TCarPre_F::LoadRecord(const QVariantMap& record)
{
    // An empty row means nothing was found. Returning before CurCarPre_No is set leaves it
    // different from the key asked for, which Loaded reports.
    if (record.isEmpty())
        return;
    // The base fills the boxes first; the amounts, the number and the dates are then written again
    // in their display form, so this call must stay ahead of them.
    TRecordEditor::LoadRecord(record);
    const auto value = [&](const char* field) { return shared::RecordValue(record, QLatin1String(field)); };
    CurCarPre_No = value("CarPre_No").toString().trimmed();
    btnPrint->setEnabled(!CurCarPre_No.isEmpty());
    eCarPre_Date->setDate(value("CarPre_Date").toDate());
    for (auto [e, field] : {std::pair{ePrePay_Amt, "PrePay_Amt"}, std::pair{eUnitPrice, "UnitPrice"},
                            std::pair{ePlate_Fee, "Plate_Fee"}, std::pair{eAll_Amt, "All_Amt"}})
        e->setText(carPreAmtText(value(field)));
    ePre_Num->setText(TMVarsFormat::FormatNum(value("Pre_Num").toDouble()));
    for (auto [e, field] : {std::pair{ePick_Date, "Pick_Date"}, std::pair{eBuySign_Date, "BuySign_Date"},
                            std::pair{eComSign_Date, "ComSign_Date"}})
        e->setText(carPreDateText(value(field)));
    ShowNumber(true);
    // Last, because filling the boxes may itself have marked the form as changed.
    setModified(false);
}

void TCarPre_F::PresetNew()
{
    ePre_Num->setText(QStringLiteral("1"));
    eCom_Name->setText(TDBVarUnit::CurComUnit_Name);
    // The proposed pick-up day is one week after the login date, not after today's clock date.
    ePick_Date->setText(TMVarsFormat::DateToText(TMVarsFormat::LogDateValue.addDays(7)));
    const QString content = TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(eContent));
    // The first remembered entry is proposed, and the built-in wording steps in when the history
    // is missing or blank.
    eContent->setText(content.trimmed().isEmpty() ? QString::fromUtf8(kCarPreContent) : content);
    QString statement;
    if (TMVarsFiles::ReadTextFile(CarPreStatementFile(), statement)) {
        // One closing line end is cut off so that the memo does not show an extra empty line: two
        // characters for CR LF, one for a bare LF. Further blank lines stay.
        if (statement.endsWith(QLatin1Char('\n')))
            statement.chop(statement.endsWith(QLatin1String("\r\n")) ? 2 : 1);
        eStatement->setPlainText(statement);
    }
    // Covers a file that could not be read as well as one holding nothing but blanks.
    if (eStatement->toPlainText().trimmed().isEmpty())
        eStatement->setPlainText(DefaultCarPreStatement());
    ShowNumber(false);
}

bool TCarPre_F::PickRecord(QChar, QString& recordKey)
{
    const PickedRow picked = shared::PickCarPreOrder(QString(), CarPreUnitCondition());
    if (!picked)
        return false;
    recordKey = picked.text(QStringLiteral("CarPre_No"));
    eCarPre_No->setText(recordKey);
    // An empty number counts as no choice, even when the picker did return a row.
    return !recordKey.isEmpty();
}

void TCarPre_F::Loaded(QChar mode)
{
    // An order that is no longer there (deleted meanwhile) is not entered.
    if (CurCarPre_No != key) {
        TMVarsMsg::ShowInfo(QStringLiteral("该订购单已不存在！"));
        ResetToIdle(true);
        return;
    }
    // For a deletion the order is only shown for confirmation, so its boxes are locked.
    if (mode == QLatin1Char('D'))
        TMVarsForms::DisableControls(this, false, 0);
}

// The remembered texts are kept on every save attempt, before anything is checked.
void TCarPre_F::RememberTexts()
{
    // The statement is written only when it has content, so clearing the box for one order does
    // not wipe the remembered wording.
    DBVar->SaveInputHis(eContent);
    if (!eStatement->toPlainText().trimmed().isEmpty())
        TMVarsFiles::WriteTextFile(statementText(), CarPreStatementFile());
}

void TCarPre_F::Checks(InputCheck&) { RememberTexts(); }

bool TCarPre_F::DeleteRefused()
{
    // Deleting is not refused here; the hook is used because it runs for a deletion, where Write
    // skips the checks.
    RememberTexts();
    return false;
}

bool TCarPre_F::Write(QChar mode)
{
    // Cleared first, so that a refused check cannot leave the number of an earlier save behind.
    m_savedNo.clear();
    CarPreDraft d = draft();
    if (mode != QLatin1Char('D')) {
        // CheckCarPre works on this local draft and may rewrite its fields, which is why the boxes
        // are refreshed from d below and the same d goes to the save. A deletion skips both.
        if (const std::optional<Fault> f = CheckCarPre(d)) {
            ReportFault(this, *f);
            return false;
        }
        // The boxes show what is stored: dates expanded, amounts normalised.
        ePick_Date->setText(d.Pick_Date);
        eBuySign_Date->setText(d.BuySign_Date);
        eComSign_Date->setText(d.ComSign_Date);
        for (auto [e, text] : {std::pair{ePrePay_Amt, d.PrePay_Amt}, std::pair{ePre_Num, d.Pre_Num},
                               std::pair{eUnitPrice, d.UnitPrice}, std::pair{ePlate_Fee, d.Plate_Fee},
                               std::pair{eAll_Amt, d.All_Amt}})
            e->setText(text);
    }
    // One call serves new, changed and deleted orders, told apart by the draft's EditMode; an
    // empty number means that it failed.
    m_savedNo = SaveCarPre(d);
    return !m_savedNo.isEmpty();
}

void TCarPre_F::Written(QChar mode, bool ok)
{
    m_justSaved = ok;
    m_newAgain = ok && mode == QLatin1Char('A');
    // After a deletion no order is left to print; otherwise the number just stored becomes the
    // printable one. A failure leaves the previous number as it was.
    if (ok)
        CurCarPre_No = mode == QLatin1Char('D') ? QString() : m_savedNo;
}

void TCarPre_F::Idled()
{
    ShowNumber(false);
    // Only a save keeps an order to print; cancel leaves nothing.
    if (!m_justSaved)
        CurCarPre_No.clear();
    // The flag holds for one return to idle, so a later cancel is not taken for a save.
    m_justSaved = false;
    btnPrint->setEnabled(!CurCarPre_No.isEmpty());
    // A new order saved starts the next one at once; the saved one stays printable.
    if (m_newAgain) {
        // Reset before the new entry starts, so that cancelling that entry does not start yet
        // another one.
        m_newAgain = false;
        btnAddClick();
    }
}

void TCarPre_F::btnPrintClick()
{
    if (!CurCarPre_No.isEmpty())
        hooks::reports::PrintCarPurchaseOrder(QString::fromLatin1(kCarPrePrintSql), CurCarPre_No);
}

void TCarPre_F::btnQryClick() { shared::OpenCarPreQry(this); }

void TCarPre_F::eContentButtonClick()
{
    // Storing the current text before the list opens makes it one of the entries to choose from.
    DBVar->SaveInputHis(eContent);
    DBVar->PickInputHis(eContent);
}

bool TCarPre_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QChar c = k->text().isEmpty() ? QChar() : k->text().at(0);
        for (QLineEdit* e : {ePrePay_Amt, ePre_Num, eUnitPrice, ePlate_Fee}) {
            // Returning true swallows the key before the box sees it. Keys without printable text,
            // such as Backspace or the arrows, are not tested here.
            if (watched == e && !c.isNull() && c.isPrint() && TMVarsFormat::IsBadNumKey(c, e->text()))
                return true;
        }
        for (QLineEdit* e : {ePick_Date, eBuySign_Date, eComSign_Date}) {
            if (watched != e)
                continue;
            if (isEnterKey(k)) {
                // Enter completes a shortened date in place. An empty box is accepted; a text that
                // cannot be expanded keeps the focus in the box with its content selected.
                if (!e->text().trimmed().isEmpty() && !TMVarsFormat::ExpandDateEdit(e)) {
                    TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
                    TMVarsForms::SetFocusSelect(e, true);
                    return true;
                }
                // Leaves the loop with the date accepted, so Enter still reaches the base filter
                // below.
                break;
            }
            if (!c.isNull() && c.isPrint() && !TMVarsFormat::DateKeys.contains(c))
                return true;
        }
    }
    return TRecordEditor::eventFilter(watched, event);
}

} // namespace repair
