/*
 * Builds the editor window for the sales-out layout and moves the layout between its boxes and
 * disk. The constructor creates the boxes, fills the choice lists and then shows the stored
 * layout; an item can be selected only once its list is filled. Settings gathers the boxes into a
 * TIntelliSettings, and ShowSettings does the reverse. Preview, closing and Escape all go through
 * SaveIntelliLayout, so the window has no cancel that discards edits. Preview then passes its
 * choices to DispatchPrint, which works from the stored files and not from the boxes.
 */
#include "printing/configurable/tintellirptout_f.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/setup.h"
#include "core/tsyspara.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing/dispatch/printdispatch.h"
#include "shared/tools/gridroutines.h"

namespace printing {

namespace {

// The number boxes take digits, "-" and Backspace; Enter moves on to the next box. Keys that type
// nothing (arrows, Delete, ...) are the box's own.
class IntelliNumberKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key, false lets the box handle it. Only key presses are
    // examined, so text set by code does not pass through here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Swallowed after moving the focus; passed on, Enter could reach the dialog, which has its
        // own handling for it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            TMVarsForms::FocusNext(qobject_cast<QWidget*>(watched));
            return true;
        }
        // Backspace can carry a control character as its text, so it is let through before the
        // text is looked at.
        if (key->key() == Qt::Key_Backspace)
            return false;
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        const QChar c = text.at(0);
        // Only the ASCII digits pass, so full-width digits and a decimal point are refused. The
        // check sees one key and not the whole text, so "-" is accepted at any position.
        return !((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'));
    }
};

// The owner becomes the Qt parent and deletes the box. For boxes stored in out.ini the object name
// equals the key, such as eHL1. Width 0 leaves the size to the layout.
QLineEdit* intelliEdit(QWidget* owner, const QString& name, int width = 0)
{
    auto* e = new QLineEdit(owner);
    e->setObjectName(name);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// Starts without entries, so its index is -1 until a list is filled in.
QComboBox* intelliCombo(QWidget* owner, const QString& name)
{
    auto* c = new QComboBox(owner);
    c->setObjectName(name);
    return c;
}

// Index -1 means nothing is selected and reads as an empty word, the same as choosing the empty
// entry.
QString intelliChosen(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentText();
}

// findText gives -1 for a word not in the list, which clears the selection instead of leaving the
// former one. An empty word finds the empty first entry of the item boxes; the row size box has no
// such entry and ends up unselected.
void intelliChoose(QComboBox* box, const QString& word)
{
    box->setCurrentIndex(box->findText(word, Qt::MatchExactly));
}

}  // namespace

// The window is complete and filled when this returns. Setup.AppPath and SysPara are read on the
// way, so they have to be set before.
TIntelliRptOut_F::TIntelliRptOut_F(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("IntelliRptOut_F"));
    setWindowTitle(QStringLiteral("设置智能样式-销售出库单"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    // One filter serves all the number boxes. The dialog is its parent, so it lives as long as
    // they do.
    auto* keys = new IntelliNumberKeyFilter(this);
    // Returns the box it was given, so that creating, filtering and assigning fit in one
    // expression.
    auto number = [keys](QLineEdit* e) {
        e->installEventFilter(keys);
        return e;
    };
    // Makes the one-based name from a zero-based index: eHL with 0 gives eHL1, the key
    // TIntelliSettings uses for the same entry.
    auto n = [](const char* prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i + 1); };

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    // Head and tail entries: caption, item, left, top.
    auto placedGroup = [&](const QString& title, int count, const char* cap, const char* field, const char* left,
                           const char* topKey, QLineEdit** caps, QComboBox** fields, QLineEdit** lefts,
                           QLineEdit** tops) {
        // The box arrays arrive as bare pointers without a size, so count must not exceed the
        // length of any of the four.
        auto* g = new QGroupBox(title, this);
        auto* grid = new QGridLayout(g);
        const QStringList heads = {QStringLiteral("标题"), QStringLiteral("项目"), QStringLiteral("左"),
                                   QStringLiteral("上")};
        // Column 0 holds the entry numbers and row 0 the headings, so headings start at column 1
        // and entry i lies in row i + 1.
        for (int c = 0; c < heads.size(); ++c)
            grid->addWidget(new QLabel(heads[c], g), 0, c + 1);
        for (int i = 0; i < count; ++i) {
            grid->addWidget(new QLabel(QString::number(i + 1), g), i + 1, 0);
            caps[i] = intelliEdit(g, n(cap, i), 110);
            // QLineEdit also cuts text set by code, so a stored caption of more than 60 characters
            // is shown shortened and is saved in that form.
            caps[i]->setMaxLength(60);
            fields[i] = intelliCombo(g, n(field, i));
            lefts[i] = number(intelliEdit(g, n(left, i), 40));
            tops[i] = number(intelliEdit(g, n(topKey, i), 40));
            grid->addWidget(caps[i], i + 1, 1);
            grid->addWidget(fields[i], i + 1, 2);
            grid->addWidget(lefts[i], i + 1, 3);
            grid->addWidget(tops[i], i + 1, 4);
        }
        return g;
    };
    auto* placed = new QVBoxLayout;
    placed->addWidget(placedGroup(QStringLiteral("表头"), TIntelliSettings::HeadCount, "eHCaption", "eHField",
                                  "eHL", "eHT", eHCaption.data(), eHField.data(), eHL.data(), eHT.data()));
    placed->addWidget(placedGroup(QStringLiteral("表尾"), TIntelliSettings::TailCount, "eTCaption", "eTField",
                                  "eTL", "eTT", eTCaption.data(), eTField.data(), eTL.data(), eTT.data()));
    top->addLayout(placed);

    auto* body = new QGroupBox(QStringLiteral("表体"), this);
    auto* bgrid = new QGridLayout(body);
    bgrid->addWidget(new QLabel(QStringLiteral("标题"), body), 0, 1);
    bgrid->addWidget(new QLabel(QStringLiteral("项目"), body), 0, 2);
    bgrid->addWidget(new QLabel(QStringLiteral("宽"), body), 0, 3);
    // Body columns have a width in place of a position, and their captions get no length limit
    // here.
    for (int i = 0; i < TIntelliSettings::BodyCount; ++i) {
        bgrid->addWidget(new QLabel(QString::number(i + 1), body), i + 1, 0);
        eBCaption[i] = intelliEdit(body, n("eBCaption", i), 110);
        eBField[i] = intelliCombo(body, n("eBField", i));
        eBW[i] = number(intelliEdit(body, n("eBW", i), 40));
        bgrid->addWidget(eBCaption[i], i + 1, 1);
        bgrid->addWidget(eBField[i], i + 1, 2);
        bgrid->addWidget(eBW[i], i + 1, 3);
    }
    // Hidden list of column keys that runs parallel to the words in the eBField boxes: the same
    // index gives the word there and its key here.
    eField_Body = intelliCombo(body, QStringLiteral("eField_Body"));
    eField_Body->setVisible(false);
    top->addWidget(body);

    auto* side = new QVBoxLayout;
    top->addLayout(side);
    // The label takes its parent from the box, so the box must have been created with its parent
    // before this is called.
    auto labelled = [](QGridLayout* grid, int row, const QString& caption, QWidget* box) {
        grid->addWidget(new QLabel(caption, box->parentWidget()), row, 0);
        grid->addWidget(box, row, 1);
    };
    // A group of four millimetre boxes, each with its caption.
    struct MmBox {
        const char* caption;
        const char* name;
        // Address of the member that receives the box. The box itself does not exist yet when the
        // table is written.
        QLineEdit** box;
    };
    // Creates each box, stores it through the pointer in its row and only then labels it. The
    // finished group is added to the side column in call order.
    auto millimetres = [&](const QString& title, const std::array<MmBox, 4>& boxes) {
        auto* g = new QGroupBox(title, this);
        auto* grid = new QGridLayout(g);
        int row = 0;
        for (const MmBox& b : boxes) {
            *b.box = number(intelliEdit(g, QString::fromLatin1(b.name), 50));
            labelled(grid, row++, QString::fromUtf8(b.caption), *b.box);
        }
        side->addWidget(g);
    };
    millimetres(QStringLiteral("纸张尺寸(单位：毫米)"),
                {{{"纸宽", "ePageWidth", &ePageWidth}, {"纸长", "ePageLength", &ePageLength},
                  {"表头长", "eHeadLength", &eHeadLength}, {"表尾长", "eTailLength", &eTailLength}}});

    auto* rowBox = new QWidget(this);
    auto* rgrid = new QGridLayout(rowBox);
    eRowHeight = intelliCombo(rowBox, QStringLiteral("eRowHeight"));
    // The sizes depend on neither goods word nor edition, so they are filled once here and not in
    // FillFieldLists.
    eRowHeight->addItems(TIntelliSettings::RowSizes());
    labelled(rgrid, 0, QStringLiteral("行大小"), eRowHeight);
    side->addWidget(rowBox);

    millimetres(QStringLiteral("页边距(单位：毫米)"),
                {{{"上边距", "eTopMargin", &eTopMargin}, {"下边距", "eBottomMargin", &eBottomMargin},
                  {"左边距", "eLeftMargin", &eLeftMargin}, {"右边距", "eRightMargin", &eRightMargin}}});

    auto* texts = new QWidget(this);
    auto* tgrid = new QGridLayout(texts);
    eIntelliTitle_Out = intelliEdit(texts, QStringLiteral("eIntelliTitle_Out"));
    // The arrow is an action inside the line edit, so the title can still be typed freely.
    QAction* drop = eIntelliTitle_Out->addAction(style()->standardIcon(QStyle::SP_ArrowDown),
                                                 QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("eIntelliTitle_OutBtn"));
    connect(drop, &QAction::triggered, this, &TIntelliRptOut_F::eIntelliTitle_OutBtnClick);
    // Takes the number filter like the other positions; "-" matters here, since the default title
    // top is -5.
    eTitleTop = number(intelliEdit(texts, QStringLiteral("eTitleTop"), 50));
    eIntelliTail = new QPlainTextEdit(texts);
    eIntelliTail->setObjectName(QStringLiteral("eIntelliTail"));
    eTailTop = number(intelliEdit(texts, QStringLiteral("eTailTop"), 50));
    labelled(tgrid, 0, QStringLiteral("标题"), eIntelliTitle_Out);
    labelled(tgrid, 1, QStringLiteral("标题上"), eTitleTop);
    labelled(tgrid, 2, QStringLiteral("尾注"), eIntelliTail);
    labelled(tgrid, 3, QStringLiteral("尾注上"), eTailTop);
    side->addWidget(texts);
    side->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("格式预览&V"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnExit = new QPushButton(QStringLiteral("返回&X"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Push buttons in a QDialog are auto-default unless told otherwise. Enter in a caption box
    // could then press one of them and start a print or close the window.
    btnOK->setAutoDefault(false);
    btnExit->setAutoDefault(false);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnExit);
    root->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TIntelliRptOut_F::btnOKClick);
    connect(btnExit, &QPushButton::clicked, this, &TIntelliRptOut_F::btnExitClick);

    // Choosing an item names the entry after it.
    for (int i = 0; i < TIntelliSettings::HeadCount; ++i)
        connect(eHField[i], &QComboBox::activated, this,
                [this, i] { eHCaption[i]->setText(IntelliPlacedCaption(eHField[i]->currentText())); });
    // activated fires when the user picks an entry, not on setCurrentIndex. ShowSettings can
    // therefore select stored items without replacing their stored captions; currentIndexChanged
    // would overwrite them during loading. Picking the same item again resets its caption.
    for (int i = 0; i < TIntelliSettings::TailCount; ++i)
        connect(eTField[i], &QComboBox::activated, this,
                [this, i] { eTCaption[i]->setText(IntelliPlacedCaption(eTField[i]->currentText())); });
    for (int i = 0; i < TIntelliSettings::BodyCount; ++i)
        connect(eBField[i], &QComboBox::activated, this, [this, i] {
            // The word goes in first and is then rewritten in place: 数量 stays as it is, 自设栏目2
            // becomes 标题@数据.
            eBCaption[i]->setText(eBField[i]->currentText());
            PresetCustomCaption(eBCaption[i]);
        });

    TMVarsForms::SetupFormLook(this);
    // Sets m_lists and the box entries, and LoadIntelliLayout needs both. The other way round, no
    // stored item would be found in its box.
    FillFieldLists();
    LoadIntelliLayout();
}

// Clearing the boxes also drops the items selected in them, so the layout has to be shown again
// after a further call.
void TIntelliRptOut_F::FillFieldLists()
{
    m_lists = TIntelliItemLists::current();
    // A generic lambda, because the three box arrays differ in length. shown is the number of rows
    // the opened list displays before it scrolls.
    auto fill = [](const QStringList& items, int shown, const auto& boxes) {
        boxes[0]->clear();
        boxes[0]->addItems(items);
        boxes[0]->setMaxVisibleItems(shown);
        // Starts at 1, as box 0 is the source of the copies.
        for (size_t i = 1; i < boxes.size(); ++i)
            shared::CopyComboItems(boxes[0], boxes[i]);
    };
    fill(m_lists.Head, 9, eHField);
    fill(m_lists.Tail, 8, eTField);
    fill(m_lists.bodyWords(), 10, eBField);
    // Filled from the same m_lists as the words, with the empty first key included, which keeps
    // the indexes equal.
    eField_Body->clear();
    eField_Body->addItems(m_lists.bodyKeys());
}

// Passes m_lists instead of calling the plain load(), so stored words are checked against exactly
// the lists the boxes offer.
void TIntelliRptOut_F::LoadIntelliLayout()
{
    ShowSettings(TIntelliSettings::load(Setup.AppPath, m_lists, SysPara.GoodsTitle));
}

// save returns a single result for its three files, so a failure of any of them leads to this one
// message with the path of out.ini. The boxes keep their contents.
void TIntelliRptOut_F::SaveIntelliLayout()
{
    if (!Settings().save())
        TMVarsMsg::ShowError(QStringLiteral("智能样式无法保存到") + TIntelliSettings::iniFile(Setup.AppPath)
                             + QStringLiteral("！"));
}

void TIntelliRptOut_F::PresetCustomCaption(QLineEdit* box)
{
    box->setText(IntelliPresetCustom(box->text()));
}

// Takes the boxes as they stand, without checking or storing anything.
TIntelliSettings TIntelliRptOut_F::Settings() const
{
    TIntelliSettings s;
    // The braces fill the members by position: Caption, Field, Left, Top. All four are strings, so
    // a swapped pair would still compile and end up under the wrong keys.
    for (int i = 0; i < TIntelliSettings::HeadCount; ++i)
        s.Head[i] = {eHCaption[i]->text(), intelliChosen(eHField[i]), eHL[i]->text(), eHT[i]->text()};
    for (int i = 0; i < TIntelliSettings::TailCount; ++i)
        s.Tail[i] = {eTCaption[i]->text(), intelliChosen(eTField[i]), eTL[i]->text(), eTT[i]->text()};
    // By position again, here Caption, Field, Width.
    for (int i = 0; i < TIntelliSettings::BodyCount; ++i)
        s.Body[i] = {eBCaption[i]->text(), intelliChosen(eBField[i]), eBW[i]->text()};
    s.PageWidth = ePageWidth->text();
    s.PageLength = ePageLength->text();
    s.HeadLength = eHeadLength->text();
    s.TailLength = eTailLength->text();
    s.TailTop = eTailTop->text();
    s.TitleTop = eTitleTop->text();
    s.RowHeight = intelliChosen(eRowHeight);
    s.TopMargin = eTopMargin->text();
    s.BottomMargin = eBottomMargin->text();
    s.LeftMargin = eLeftMargin->text();
    s.RightMargin = eRightMargin->text();
    s.Title = eIntelliTitle_Out->text();
    s.TailNote = eIntelliTail->toPlainText();
    return s;
}

// Counterpart of Settings. A new setting needs a line in both; if it is missing here, the next
// save replaces the stored value with that of an unfilled box.
void TIntelliRptOut_F::ShowSettings(const TIntelliSettings& s)
{
    for (int i = 0; i < TIntelliSettings::HeadCount; ++i) {
        eHCaption[i]->setText(s.Head[i].Caption);
        intelliChoose(eHField[i], s.Head[i].Field);
        eHL[i]->setText(s.Head[i].Left);
        eHT[i]->setText(s.Head[i].Top);
    }
    for (int i = 0; i < TIntelliSettings::TailCount; ++i) {
        eTCaption[i]->setText(s.Tail[i].Caption);
        intelliChoose(eTField[i], s.Tail[i].Field);
        eTL[i]->setText(s.Tail[i].Left);
        eTT[i]->setText(s.Tail[i].Top);
    }
    for (int i = 0; i < TIntelliSettings::BodyCount; ++i) {
        eBCaption[i]->setText(s.Body[i].Caption);
        intelliChoose(eBField[i], s.Body[i].Field);
        eBW[i]->setText(s.Body[i].Width);
    }
    ePageWidth->setText(s.PageWidth);
    ePageLength->setText(s.PageLength);
    eHeadLength->setText(s.HeadLength);
    eTailLength->setText(s.TailLength);
    eTailTop->setText(s.TailTop);
    eTitleTop->setText(s.TitleTop);
    // load gives an empty size for an unknown word. The box then has no selection, and Settings
    // reads it back as empty.
    intelliChoose(eRowHeight, s.RowHeight);
    eTopMargin->setText(s.TopMargin);
    eBottomMargin->setText(s.BottomMargin);
    eLeftMargin->setText(s.LeftMargin);
    eRightMargin->setText(s.RightMargin);
    eIntelliTitle_Out->setText(s.Title);
    eIntelliTail->setPlainText(s.TailNote);
}

void TIntelliRptOut_F::btnOKClick()
{
    // The print path builds from the stored layout: store the boxes as they stand, then print the
    // document as "智能样式" does (right B2 checked there).
    SaveIntelliLayout();
    // The parent need not be the print dialog. The cast then gives null, the choices start from
    // their defaults, and DispatchPrint receives the null pointer.
    auto* dialog = qobject_cast<TBeginPrint_F*>(parentWidget());
    PrintChoices c = dialog ? dialog->Choices() : PrintChoices();
    // Set after the dialog's choices were copied, so these fields override what was chosen there
    // while the rest carries over.
    c.eType = QStringLiteral("出库单");
    c.Style = QStringLiteral("智能样式");
    c.DocNo = DocNo;
    c.DirectPrint = TDBVarUnit::DirectPrint;
    DispatchPrint(c, dialog);
}

// Does not save by itself; close() leads to closeEvent, which does.
void TIntelliRptOut_F::btnExitClick()
{
    close();
}

// The text in the box goes to SaveInputHis first, so it has been handed over before PickInputHis
// works on the same box.
void TIntelliRptOut_F::eIntelliTitle_OutBtnClick()
{
    DBVar->SaveInputHis(eIntelliTitle_Out);
    DBVar->PickInputHis(eIntelliTitle_Out);
}

// Reached from the window frame's close button and from btnExit. The layout is stored before the
// base class ends the dialog.
void TIntelliRptOut_F::closeEvent(QCloseEvent* event)
{
    SaveIntelliLayout();
    QDialog::closeEvent(event);
}

// Escape calls reject directly, without a close event, so this path needs its own save. The base
// closeEvent also calls reject on a visible dialog, so closing passes here too; save leaves an
// unchanged out.ini alone.
void TIntelliRptOut_F::reject()
{
    SaveIntelliLayout();
    QDialog::reject();
}

// Has to run before the form is requested by name. The registered name starts with T, unlike the
// object name. The owner becomes the parent, from which btnOKClick takes its choices when it is a
// TBeginPrint_F.
void registerIntelliRptOut()
{
    FormRegistry::registerForm(QStringLiteral("TIntelliRptOut_F"),
                               [](QWidget* owner) { return new TIntelliRptOut_F(owner); });
}

}  // namespace printing
