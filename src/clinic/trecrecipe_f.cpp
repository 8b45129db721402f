/*
 * Runs the case record window: one page for the patient and the eleven texts, and three line grids
 * for the Chinese prescription, the Western prescription and the fees. Draft() reads the whole
 * window into a RecRecipeDraft; totals, checks, goods filling and saving work on such a draft, and
 * their results are written back into the boxes and cells. The grids share their code through a
 * RecGrid argument, StringGrid1 being the base form's own grid and the other two made here.
 * Numbers, line cells and enabled states must agree between the tabs, so changes go through the
 * common methods.
 */
#include "clinic/trecrecipe_f.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clinic/recipecalc.h"
#include "clinic/recmemotools.h"
#include "clinic/recmodal.h"
#include "clinic/recmodaltree.h"
#include "clinic/recrecipesave.h"
#include "core/form/fault.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/hooks/clinic.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/linegrid.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/docentry/headerfields.h"
#include "shared/docentry/tselbytype_f.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/openedwindow.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/partnerpickers.h"

namespace clinic {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

// A parameter counts as on only when it is exactly a capital Y; empty or lower-case text is off.
bool paraY(const QString& v) { return v == QLatin1String("Y"); }

const QColor kNavy(0, 0, 128);

// The fixed fee items never picked as services.
const QString kNoFixedFees = QStringLiteral(" and Material_ID<>'FW000001' and Material_ID<>'FW000002' and Material_ID<>'FW000000' ");

QString unitQuoted() { return SQLLang.Quote(DBVar->CurComUnit_ID); }

// A text that is not in the list leaves the present choice standing, and the caller gets no sign
// of it.
void selectText(QComboBox* box, const QString& text)
{
    const int i = box->findText(text.trimmed());
    if (i >= 0)
        box->setCurrentIndex(i);
}

QComboBox* listBox(FormBuilder& b, const char* name, const QStringList& items)
{
    auto* c = b.make<QComboBox>(name);
    c->addItems(items);
    return c;
}

} // namespace

TRecRecipe_F::TRecRecipe_F(QWidget* parent)
    : TDocEntryForm(
          [] {
              // The base needs its declaration before the body of this constructor runs, so a
              // lambda builds it inside the initialiser.
              shared::DocEntryDeclaration d;
              d.formClass = QStringLiteral("TRecRecipe_F");
              d.openKey = QStringLiteral("RecRecipe_F");
              d.iniSection = QStringLiteral("RecRecipe");
              d.printCaption = QStringLiteral("预览打印&P");
              d.copyPreviousLine = false;
              d.remainPicker = false;
              d.pasteItem = false;
              return d;
          }(),
          parent)
{
    setWindowTitle(QStringLiteral("病历处方"));
    PageControl1 = new QTabWidget(pHead);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    headGrid()->addWidget(PageControl1, 0, 0);
    auto* record = new QWidget(PageControl1);
    record->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(record, QStringLiteral(" 病历&1 "));
    buildRecordPage(record);
    PageControl1->addTab(buildPrescriptionPage(RecGrid::Chinese), QStringLiteral(" 中医处方&2 "));
    PageControl1->addTab(buildPrescriptionPage(RecGrid::Western), QStringLiteral(" 西医处方&3  "));
    PageControl1->addTab(buildPrescriptionPage(RecGrid::Fee), QStringLiteral(" 费用合计&4 "));

    // The tool bar: 预览打印 (the family's print button), 直接打印 and 直接出库; no line query,
    // calculator or help.
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    btnQuickPrint = MakeBarButton(Panel1, "btnQuickPrint", QStringLiteral("直接打印&K"));
    btnDireOut = MakeBarButton(Panel1, "btnDireOut", QStringLiteral("直接出库&M"));
    // Each position is counted from the button before it. With btnPrint at index 4 the new buttons
    // land at 5 and 6, whatever else stands on the bar.
    bar->insertWidget(bar->indexOf(btnPrint) + 1, btnQuickPrint);
    bar->insertWidget(bar->indexOf(btnQuickPrint) + 1, btnDireOut);
    for (QPushButton* b : {btnQry, btnCacu, btnHelp})
        b->setVisible(false);
    // This cuts every handler connected to the signal so far. A handler left connected would run
    // on the same click as btnPrintClick().
    disconnect(btnPrint, &QPushButton::clicked, nullptr, nullptr);
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(QLatin1Char('V')); });
    connect(btnQuickPrint, &QPushButton::clicked, this, [this] { btnPrintClick(QLatin1Char('P')); });
    connect(btnDireOut, &QPushButton::clicked, this, &TRecRecipe_F::btnDireOutClick);

    buildGridMenu();

    FormCreate();
    // The family's grid is the Chinese prescription: it moves onto its tab.
    layout()->removeWidget(StringGrid1);
    // The page's layout holds the top row at 0 and the memos with the totals at 1, so inserting at
    // 1 puts the grid between them. Only now does the Chinese tab look like the two others, which
    // get their grids while the page is built.
    static_cast<QVBoxLayout*>(PageControl1->widget(1)->layout())->insertWidget(1, StringGrid1, 1);
    // With the grid gone from the main layout, the head panel holds the tabs and has to take up
    // the free height.
    pHead->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(pHead, 1);
    // The Western and fee grids type as the family's grid does, on their own cells, keys and Enter.
    for (QTableWidget* g : {StringGrid2, StringGrid3}) {
        // Local to the loop body and captured by value, because the handlers live on long after
        // the loop has ended.
        const RecGrid which = GridOf(g);
        AddLineGrid(g, {[this, which](int c, int row) { return RecipeSelectable(which, c, row); },
                        [this, which](int c, int row, QChar key, const QString& text) { return keyTaken(which, c, row, key, text); },
                        [this, which](int c, int row) { RecipeEnter(which, c, row); }});
        // Mouse events go to the viewport and not to the table, so it needs the filter too;
        // eventFilter() waits there for the mouse release.
        g->viewport()->installEventFilter(this);
    }
    // The row commands stand on the grid tabs: the family's set stays hidden, and whatever enables
    // or disables it (new, cancel, entering a grid, a reopened record) does the same to each tab's set.
    for (QPushButton* b : {btnLoc, btnInsert, btnDelete}) {
        b->setVisible(false);
        b->installEventFilter(this);
        // The filter reports only later changes of the enabled state, so the present state is
        // copied once by hand. From here on the hidden buttons act as the switch for the sets on
        // all three tabs.
        for (const RowButtons& set : RowBtns)
            (b == btnLoc ? set.loc : b == btnInsert ? set.insert : set.del)->setEnabled(b->isEnabled());
    }

    const QString telIme = TDBVarSetup::ReadAPara(QStringLiteral("Reci"), QStringLiteral("TelCnIme"), QStringLiteral("N"));
    // Set before the signal is connected, so that restoring the setting does not write it straight
    // back.
    cbTelCnIme->setChecked(paraY(telIme));
    connect(cbTelCnIme, &QCheckBox::toggled, this, [](bool on) {
        TDBVarSetup::WriteAPara(QStringLiteral("Reci"), QStringLiteral("TelCnIme"), on ? QStringLiteral("Y") : QStringLiteral("N"));
    });
    eSee_Date->setDate(TMVarsFormat::LogDateValue);
    PageControl1->setCurrentIndex(0);
    LoadTemplateTree();
    setupGrid(RecGrid::Western);
    setupGrid(RecGrid::Fee);
    for (RecGrid which : {RecGrid::Chinese, RecGrid::Western, RecGrid::Fee})
        connect(Grid(which), &QTableWidget::cellClicked, this,
                [this, which](int row, int col) { showUsageBox(which, row, col); });
    // A chosen usage goes into its cell (the Western one as its abbreviation); Enter returns to the price.
    for (QComboBox* box : {eUsage1, eUsage2}) {
        const RecGrid which = box == eUsage1 ? RecGrid::Chinese : RecGrid::Western;
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, which](int index) {
            QTableWidget* g = Grid(which);
            const QString entry = box->itemText(index);
            // The text up to the first blank goes into a Western cell, and an entry without a
            // blank goes in whole. The empty entry clears the cell. With no current row nothing is
            // written, because setCellText() ignores rows below 1.
            setCellText(which, which == RecGrid::Chinese ? int(cncol::Usage) : int(westcol::Usage), g->currentRow(),
                        which == RecGrid::Chinese ? entry : entry.section(QLatin1Char(' '), 0, 0));
        });
        box->installEventFilter(this);
    }
    // Printing and issuing need a stored record: FinishLoad(), NewSaved() and ClearedToIdle() are
    // the places that turn them on.
    setOutputButtons(false);
    btnFromClient->setEnabled(false);
    SetOprHint(QString());
}

// ---- layout ----

void TRecRecipe_F::buildRecordPage(QWidget* page)
{
    auto* split = new QSplitter(Qt::Horizontal, page);
    split->setObjectName(QStringLiteral("Splitter1"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(split);

    auto* left = new QWidget(split);
    left->setObjectName(QStringLiteral("pModal"));
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(left);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    SetControlTag(TreeView1, -1);
    leftBox->addWidget(TreeView1, 1);
    btnRecModal = MakeBarButton(left, "btnRecModal", QStringLiteral("病历模板&R"));
    btnSaveToModal = MakeBarButton(left, "btnSaveToModal", QStringLiteral("病历保存到模板&M"));
    leftBox->addWidget(btnRecModal);
    leftBox->addWidget(btnSaveToModal);
    connect(btnRecModal, &QPushButton::clicked, this, [this] {
        hooks::clinic::EditRecModal();
        // The other window may have added, renamed or deleted templates, so the tree is read
        // again; the caption is then set back to this window's title.
        LoadTemplateTree();
        DBVar->SetFuncCaption(windowTitle());
    });
    connect(btnSaveToModal, &QPushButton::clicked, this, &TRecRecipe_F::btnSaveToModalClick);

    auto* right = new QWidget(split);
    right->setObjectName(QStringLiteral("pText"));
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    auto* grid = new QGridLayout(right);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(2);
    shared::HeaderFields h(right, grid, 4);  // four label-box pairs a row
    FormBuilder& b = h.builder();
    const auto place = [&](const QString& caption, QWidget* box, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
        h.placeByBox(caption, box, extra, extra2);
    };
    const auto edit = [&](const char* name, int maxLength, bool readOnly = false) { return h.edit(name, maxLength, readOnly); };
    const auto button = [&](QLineEdit* e) { return h.pick(e); };
    // Makes a code box with a pick button and a read-only name box. The name follows textChanged
    // of the code, so a typed, picked or loaded code is looked up in the same way, and code that
    // fills the page needs to set only the code. An emptied code clears the name without a query.
    // The pair returned is the code box first, then the name box.
    const auto codeBox = [&](const char* name, const char* nameBox, const QString& caption, const QString& table,
                             const QString& nameField) {
        QLineEdit* e = edit(name, 5);
        QLineEdit* n = edit(nameBox, 0, true);
        SetControlTag(n, 0);
        QToolButton* t = button(e);
        place(caption, e, t, n);
        connect(t, &QToolButton::clicked, this, [this, e, n, table] {
            const PickedRow picked = shared::PickCodeTable(e->text(), table);
            if (!picked)
                return;
            // The picked row is read by position, first column code and second column name,
            // because the column names differ from table to table.
            e->setText(picked.fields().value(0).isEmpty() ? QString() : picked.text(picked.fields().value(0)));
            n->setText(picked.text(picked.fields().value(1)));
        });
        // The key column is the name of the box without its first letter: eMetier_ID gives
        // Metier_ID. Renaming a box would therefore change the query.
        const QString keyField = QString::fromLatin1(name).mid(1);
        connect(e, &QLineEdit::textChanged, this, [e, n, table, keyField, nameField] {
            QString found;
            if (!e->text().trimmed().isEmpty())
                TMVarsSql::LookupName(keyField, nameField, table, e->text().trimmed(), found);
            n->setText(found);
        });
        return std::pair{e, n};
    };

    eClient_Name = edit("eClient_Name", 20);
    eClient_NameBtn = button(eClient_Name);
    place(QStringLiteral("姓名"), eClient_Name, eClient_NameBtn);
    eIsFirst = listBox(b, "eIsFirst", {QStringLiteral("初诊"), QStringLiteral("复诊")});
    place(QStringLiteral("初/复诊"), eIsFirst);
    eSex = listBox(b, "eSex", {QStringLiteral("男"), QStringLiteral("女")});
    place(QStringLiteral("性别"), eSex);
    eAge = edit("eAge", 20);
    place(QStringLiteral("年龄"), eAge);
    eFolk_Name = listBox(b, "eFolk_Name", FolkNames());
    place(QStringLiteral("民族"), eFolk_Name);
    eWed_State = listBox(b, "eWed_State", {QStringLiteral("未婚"), QStringLiteral("已婚"), QStringLiteral("离异"),
                                           QStringLiteral("丧偶"), QStringLiteral("不详")});
    place(QStringLiteral("婚姻状况"), eWed_State);
    eWork_Unit = edit("eWork_Unit", 60);
    place(QStringLiteral("工作单位"), eWork_Unit);
    eTel = edit("eTel", 60);
    cbTelCnIme = b.make<QCheckBox>("cbTelCnIme", -1);
    cbTelCnIme->setToolTip(QStringLiteral("电话默认为中文输入"));
    place(QStringLiteral("电话"), eTel, cbTelCnIme);
    ePost_Addr = edit("ePost_Addr", 100);
    QToolButton* addrBtn = button(ePost_Addr);
    connect(addrBtn, &QToolButton::clicked, this, [this] { DBVar->PickInputHis(ePost_Addr); });
    place(QStringLiteral("住址"), ePost_Addr, addrBtn);
    ePostNo = edit("ePostNo", 6);
    place(QStringLiteral("邮编"), ePostNo);
    std::tie(eCertifiType_ID, eCertifiType_Name) =
        codeBox("eCertifiType_ID", "eCertifiType_Name", QStringLiteral("证件类型"), QStringLiteral("cCertifiType"),
                QStringLiteral("CertifiType_Name"));
    eIDcard = edit("eIDcard", 18);
    place(QStringLiteral("证件号"), eIDcard);
    std::tie(eMetier_ID, eMetier_Name) = codeBox("eMetier_ID", "eMetier_Name", QStringLiteral("职业"),
                                                 QStringLiteral("cMetier"), QStringLiteral("Metier_Name"));
    std::tie(eEduDegree_ID, eEduDegree_Name) = codeBox("eEduDegree_ID", "eEduDegree_Name", QStringLiteral("学历"),
                                                       QStringLiteral("cEduDegree"), QStringLiteral("EduDegree_Name"));
    eRecMedi_No = edit("eRecMedi_No", 12, true);
    place(QStringLiteral("病历号"), eRecMedi_No);
    eClient_Abbr = edit("eClient_Abbr", 20);
    place(QStringLiteral("姓名简码"), eClient_Abbr);
    eLeaguer_Card = edit("eLeaguer_Card", 20);
    btnFromClient = b.make<QPushButton>("btnFromClient", -1);
    btnFromClient->setText(QStringLiteral("√"));
    btnFromClient->setToolTip(QStringLiteral("从客户表回带信息"));
    place(QStringLiteral("会员卡号"), eLeaguer_Card, btnFromClient);
    eSee_Date = b.make<QDateEdit>("eSee_Date");
    eSee_Date->setCalendarPopup(true);
    eSee_Date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    place(QStringLiteral("就诊日期"), eSee_Date);
    eDoctor_Name = edit("eDoctor_Name", 20);
    QToolButton* doctorBtn = h.history(eDoctor_Name);
    place(QStringLiteral("医师"), eDoctor_Name, doctorBtn);

    // The eleven texts: two columns of five, 治疗意见 below.
    const int textRow = h.placed() / 4 + 1;
    const auto memo = [&](const char* name) {
        auto* m = b.make<QPlainTextEdit>(name);
        m->setMinimumHeight(45);
        return m;
    };
    eMain_Info = memo("eMain_Info");
    eNow_His = memo("eNow_His");
    eOld_His = memo("eOld_His");
    eDrug_His = memo("eDrug_His");
    ePerson_His = memo("ePerson_His");
    eWed_His = memo("eWed_His");
    eMonth_His = memo("eMonth_His");
    eFamily_His = memo("eFamily_His");
    eBody_Chk = memo("eBody_Chk");
    eAssis_Chk = memo("eAssis_Chk");
    eCure_View = memo("eCure_View");
    // Draft(), showHeaderFrom() and loadTemplate() go through this list by index alongside
    // RecTexts, so it must keep the order of RecTexts::columns(). A swapped pair would store one
    // text in the field of another.
    Texts = {eMain_Info, eNow_His, eOld_His, eDrug_His, ePerson_His, eWed_His,
             eMonth_His, eFamily_His, eBody_Chk, eAssis_Chk, eCure_View};
    // The left column holds 主诉, 既往史, 个人史, 月经史, 体格检查; the right one the other five.
    m_enlarger = new MemoEnlarger(this, {{eMain_Info, eOld_His, ePerson_His, eMonth_His, eBody_Chk},
                                         {eNow_His, eDrug_His, eWed_His, eFamily_His, eAssis_Chk}});
    auto* texts = new QGridLayout;
    grid->addLayout(texts, textRow, 0, 1, 8);
    const auto textAt = [&](QPlainTextEdit* m, const QString& caption, int r, int c, QWidget* extra = nullptr,
                            QWidget* extra2 = nullptr) {
        auto* cap = new QVBoxLayout;
        // The label takes its name from the memo: eMain_Info gives lMain_Info.
        cap->addWidget(b.label(("l" + m->objectName().mid(1).toLatin1()).constData(), caption));
        for (QWidget* w : {extra, extra2})
            if (w)
                cap->addWidget(w);
        cap->addStretch();
        // Each text takes two grid columns, so column pair 1 means grid columns 2 (caption) and 3
        // (memo).
        texts->addLayout(cap, r, c * 2);
        texts->addWidget(m, r, c * 2 + 1);
    };
    QWidget* bodyBtn = nullptr;
    QWidget* drugBtn = nullptr;
    QWidget* cureBtn = nullptr;
    // AddPhraseButton() needs a host and does not hand the button back. The buttons are made on
    // this hidden widget, found again by name and moved out of it, so that they can show under
    // their captions.
    auto* phraseHost = new QWidget(right);
    phraseHost->setVisible(false);
    AddPhraseButton(phraseHost, "btnBodyChk", QStringLiteral("选择体格检查项目"), BodyCheckPhrases(),
                    [this] { return eBody_Chk; }, false);
    AddPhraseButton(phraseHost, "btnDrugHis", QStringLiteral("选择有无"), DrugHisPhrases(), [this] { return eDrug_His; },
                    false);
    AddPhraseButton(phraseHost, "btnCureView", QStringLiteral("选择治疗意见"), CureViewPhrases(),
                    [this] { return eCure_View; }, false);
    bodyBtn = phraseHost->findChild<QWidget*>(QStringLiteral("btnBodyChk"));
    drugBtn = phraseHost->findChild<QWidget*>(QStringLiteral("btnDrugHis"));
    cureBtn = phraseHost->findChild<QWidget*>(QStringLiteral("btnCureView"));
    for (QWidget* w : {bodyBtn, drugBtn, cureBtn})
        w->setParent(right);
    eDrugHisEx = edit("eDrugHisEx", 0);
    eDrugHisEx->setVisible(false);
    btnDrugHisEx = b.make<QToolButton>("btnDrugHisEx", -1);
    btnDrugHisEx->setText(QStringLiteral("..."));
    connect(btnDrugHisEx, &QToolButton::clicked, this, [this] {
        DBVar->PickInputHis(eDrugHisEx);
        const QString t = eDrugHisEx->text();
        // The hidden edit only carries the picked history entry. It is appended when the memo does
        // not contain it yet, so picking the same entry twice adds it once. The test is a plain
        // search in the text: with 青霉素过敏 in the memo, 青霉素 is not added.
        if (!t.isEmpty() && !eDrug_His->toPlainText().contains(t)) {
            eDrug_His->setPlainText(eDrug_His->toPlainText() + t);
            eDrug_His->moveCursor(QTextCursor::End);
            eDrug_His->setFocus();
        }
    });
    textAt(eMain_Info, QStringLiteral("主诉"), 0, 0);
    textAt(eOld_His, QStringLiteral("既往史"), 1, 0);
    textAt(ePerson_His, QStringLiteral("个人史"), 2, 0);
    textAt(eMonth_His, QStringLiteral("月经史"), 3, 0);
    textAt(eBody_Chk, QStringLiteral("体格检查"), 4, 0, bodyBtn);
    textAt(eNow_His, QStringLiteral("现病史"), 0, 1);
    textAt(eDrug_His, QStringLiteral("药物过敏史"), 1, 1, drugBtn, btnDrugHisEx);
    textAt(eWed_His, QStringLiteral("婚育史"), 2, 1);
    textAt(eFamily_His, QStringLiteral("家庭史"), 3, 1);
    textAt(eAssis_Chk, QStringLiteral("辅助检查"), 4, 1);
    auto* cureCap = new QVBoxLayout;
    cureCap->addWidget(b.label("lCure_View", QStringLiteral("治疗意见")));
    cureCap->addWidget(cureBtn);
    texts->addLayout(cureCap, 5, 0);
    texts->addWidget(eCure_View, 5, 1, 1, 3);

    // Header keys: Enter moves on; the postcode takes digits only.
    for (QWidget* w : std::initializer_list<QWidget*>{eClient_Name, eIsFirst, eSex, eAge, eFolk_Name, eWed_State,
                                                      eWork_Unit, eTel, ePost_Addr, ePostNo, eCertifiType_ID, eIDcard,
                                                      eMetier_ID, eEduDegree_ID, eRecMedi_No, eClient_Abbr,
                                                      eLeaguer_Card, eDoctor_Name})
        w->installEventFilter(this);
    connect(eClient_NameBtn, &QToolButton::clicked, this, &TRecRecipe_F::eClient_NameBtnClick);
    connect(btnFromClient, &QPushButton::clicked, this, &TRecRecipe_F::btnFromClientClick);
    connect(eLeaguer_Card, &QLineEdit::editingFinished, this, &TRecRecipe_F::eLeaguer_CardExit);
    connect(eClient_Name, &QLineEdit::textChanged, this, [this](const QString& name) {
        // The short code follows the name only in a new record; a reopened one keeps its stored
        // code while the name is changed. Code that fills both boxes must therefore set the name
        // first, or its short code would be overwritten here.
        if (Mode == u'A')
            eClient_Abbr->setText(TMVarsPinyin::PinyinCode8(name));
        if ((Mode == u'A' || Mode == u'E') && !browsing())
            btnOK->setEnabled(true);
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { loadTemplate(item); });
}

QWidget* TRecRecipe_F::buildPrescriptionPage(RecGrid which)
{
    // Indexed by the value of RecGrid, which has to run from 0 to 2 in the order of the tabs.
    // addRowButtons() and RowBtns rest on the same values.
    static const char* const kPages[] = {"TabSheet2", "TabSheet3", "TabSheet4"};
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QString::fromLatin1(kPages[int(which)]));
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    box->addLayout(top);
    FormBuilder b(page);
    const auto label = [&](const char* name, const QString& caption) { top->addWidget(b.label(name, caption)); };
    const auto readOnly = [&](const char* name, int maxLength = 0) {
        auto* e = b.make<QLineEdit>(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setReadOnly(true);
        return e;
    };
    auto* bottom = new QGridLayout;
    const auto memo = [&](const char* name, const char* labelName, const QString& caption, int row) {
        auto* m = b.make<QPlainTextEdit>(name);
        m->setMaximumHeight(60);
        bottom->addWidget(b.label(labelName, caption), row, 0);
        bottom->addWidget(m, row, 1);
        return m;
    };
    const auto total = [&](const char* name, const char* labelName, const QString& caption, int row, int col) {
        QLineEdit* e = readOnly(name);
        e->setAlignment(Qt::AlignRight);
        bottom->addWidget(b.label(labelName, caption), row, col);
        bottom->addWidget(e, row, col + 1);
        return e;
    };
    // The advice memo of the tab showing, for the advice and Chinese usage menus.
    const std::function<QPlainTextEdit*()> advice = [this] { return PageControl1->currentIndex() == 2 ? ewDocSaid : eDocSaid; };
    const auto phrases = [&](const char* name, const QString& hint, const QStringList& list,
                             const std::function<QPlainTextEdit*()>& memo, bool abbreviation, int row) {
        AddPhraseButton(page, name, hint, list, memo, abbreviation);
        // AddPhraseButton() keeps only the menu in a member, so the button is fetched by its name
        // to be placed beside the memo.
        bottom->addWidget(page->findChild<QWidget*>(QString::fromLatin1(name)), row, 2);
    };
    // The usage drop-down of a grid: an empty entry, then the phrases; shown over a usage cell only.
    const auto usageBox = [&](const char* name, const QStringList& list) {
        auto* box = b.make<QComboBox>(name, -1);
        box->addItem(QString());
        box->addItems(list);
        box->setVisible(false);
        return box;
    };
    // The number box of the tab, read-only, on its top row.
    const auto number = [&](const char* labelName, const QString& caption, const char* name) {
        label(labelName, caption);
        QLineEdit* e = readOnly(name, 20);
        top->addWidget(e);
        return e;
    };
    const auto lineGrid = [&](const char* name) {
        QTableWidget* g = makeGrid(which, name);
        box->addWidget(g, 1);
        return g;
    };
    switch (which) {
    case RecGrid::Chinese:
        // The family's grid is moved in between the rows once made.
        eRecipe_No = number("lRecipe_No", QStringLiteral("处方编号"), "eRecipe_No");
        label("lJi_Num", QStringLiteral("剂(服)数"));
        eJi_Num = b.make<QLineEdit>("eJi_Num");
        eJi_Num->setMaxLength(5);
        eJi_Num->installEventFilter(this);
        top->addWidget(eJi_Num);
        label("lJiHint", QStringLiteral("总剂量=剂数*单剂量"));
        // eventFilter() takes Enter in this box and moves the focus on. The loss of focus then
        // raises editingFinished, so leaving by Enter, Tab or mouse ends in the same
        // recalculation.
        connect(eJi_Num, &QLineEdit::editingFinished, this, &TRecRecipe_F::eJi_NumExit);
        eInit_Diag = memo("eInit_Diag", "lInit_Diag", QStringLiteral("初步诊断"), 0);
        eDocSaid = memo("eDocSaid", "lDocSaid", QStringLiteral("医嘱"), 1);
        eSumDo_Amt1 = total("eSumDo_Amt1", "lSumDo_Amt1", QStringLiteral("总金额"), 0, 3);
        eSumDo_Num1 = total("eSumDo_Num1", "lSumDo_Num1", QStringLiteral("总剂量合计"), 1, 3);
        phrases("btnCnDocSaid", QStringLiteral("选择中医医嘱"), AdvicePhrases(), advice, false, 1);
        phrases("btnCnUsage", QStringLiteral("选择中药用法/用量"), CnUsagePhrases(), advice, false, 0);
        // Made hidden; showUsageBox() later lays it over the clicked cell.
        eUsage1 = usageBox("eUsage1", CnUsagePhrases());
        break;
    case RecGrid::Western:
        ewRecipe_No = number("lwRecipe_No", QStringLiteral("处方编号"), "ewRecipe_No");
        StringGrid2 = lineGrid("StringGrid2");
        ewInit_Diag = memo("ewInit_Diag", "lwInit_Diag", QStringLiteral("初步诊断"), 0);
        ewDocSaid = memo("ewDocSaid", "lwDocSaid", QStringLiteral("医嘱"), 1);
        eSum_Num2 = total("eSum_Num2", "lSum_Num2", QStringLiteral("总剂量合计"), 0, 3);
        eSumDo_Amt2 = total("eSumDo_Amt2", "lSumDo_Amt2", QStringLiteral("总金额"), 1, 3);
        phrases("btnWestDocSaid", QStringLiteral("选择西医医嘱"), AdvicePhrases(), advice, false, 1);
        phrases("btnWestUsage", QStringLiteral("选择西药用法(用量)"), WestUsagePhrases(), [this] { return ewDocSaid; }, true, 0);
        eUsage2 = usageBox("eUsage2", WestUsagePhrases());
        break;
    case RecGrid::Fee:
        eFee_No = number("lFee_No", QStringLiteral("费用单号"), "eFee_No");
        StringGrid3 = lineGrid("StringGrid3");
        eSumFee_Amt3 = total("eSumFee_Amt3", "lSumFee_Amt3", QStringLiteral("费用合计"), 0, 0);
        break;
    }
    addRowButtons(which, page, top);
    top->addStretch();
    box->addLayout(bottom);
    return page;
}

void TRecRecipe_F::addRowButtons(RecGrid which, QWidget* page, QHBoxLayout* row)
{
    // Counted from 1 in tab order: the locate buttons are btnLoc1, btnLoc2 and btnLoc3 for the
    // Chinese, Western and fee tabs. The suffix keeps the object names apart from each other and
    // from the base's btnLoc.
    const QString suffix = QString::number(int(which) + 1);
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name) + suffix);
        // Starts disabled; the constructor copies the state of the base's button, and
        // eventFilter() copies each later change.
        b->setEnabled(false);
        row->addWidget(b);
        return b;
    };
    RowButtons& set = RowBtns[int(which)];
    set.loc = button("btnLoc", QStringLiteral("定位行&G"));
    set.loc->setToolTip(QStringLiteral("通过输入简码，可快速定位到某一明细行"));
    set.insert = button("btnInsert", QStringLiteral("插入一行&I"));
    set.del = button("btnDelete", QStringLiteral("删除一行&R"));
    set.insertMenu = new QMenu(this);
    set.insertMenu->setObjectName(QStringLiteral("SMPopupMenuBtn") + suffix);
    QAction* before = set.insertMenu->addAction(QStringLiteral("前插一行"));
    before->setObjectName(QStringLiteral("NInsertBefore") + suffix + QStringLiteral("_"));
    QAction* after = set.insertMenu->addAction(QStringLiteral("后插一行"));
    after->setObjectName(QStringLiteral("NInsertAfter") + suffix + QStringLiteral("_"));
    connect(set.loc, &QPushButton::clicked, this, [this, which] { LocateRow(which); });
    connect(set.insert, &QPushButton::clicked, this, [this, which] { popupInsertMenu(which); });
    connect(set.del, &QPushButton::clicked, this, [this, which] { DeleteRow(which); });
    connect(before, &QAction::triggered, this, [this, which] { InsertRow(which, true); });
    connect(after, &QAction::triggered, this, [this, which] { InsertRow(which, false); });
}

// Also reached from Ctrl+Insert in gridOwnKey(), where there is no click position, so the place is
// taken from the button. Whether inserting is allowed is not tested here but in InsertRow(), once
// an entry has been chosen.
void TRecRecipe_F::popupInsertMenu(RecGrid which)
{
    const RowButtons& set = RowButtonsOf(which);
    set.insertMenu->popup(set.insert->mapToGlobal(QPoint(0, set.insert->height())));
}

void TRecRecipe_F::AddPhraseButton(QWidget* host, const char* name, const QString& hint, const QStringList& phrases,
                                   const std::function<QPlainTextEdit*()>& memo, bool abbreviation)
{
    const QString n = QString::fromLatin1(name);
    QMenu* menu = MakePhraseButton(host, n, hint, phrases, memo, abbreviation);
    // Each button name has its own member. A name missing from this chain falls through to
    // PopWestUsage and would replace that menu, so a new button needs its own branch.
    QMenu** slot = n == QLatin1String("btnBodyChk")       ? &PopBodyChk
                   : n == QLatin1String("btnDrugHis")     ? &PopDrugHis
                   : n == QLatin1String("btnCureView")    ? &PopCureView
                   : n == QLatin1String("btnCnDocSaid")   ? &PopCnDocSaid
                   : n == QLatin1String("btnCnUsage")     ? &PopCnUsage
                   : n == QLatin1String("btnWestDocSaid") ? &PopWestDocSaid
                                                          : &PopWestUsage;
    *slot = menu;
}

void TRecRecipe_F::ApplyPhrase(QPlainTextEdit* memo, const QString& caption, bool abbreviation)
{
    // setPlainText() replaces the whole content, so the memo's undo history ends with each phrase.
    if (memo)
        memo->setPlainText(AppendPhrase(memo->toPlainText(), caption, abbreviation));
}

QList<LineColumn> TRecRecipe_F::LineColumns() const
{
    // The Chinese prescription. The family's roles place the columns: ThisNum holds the quantity
    // per dose and WorkItem the usage text.
    const QString goods = SysPara.GoodsTitle;
    // The line number column is made but never shown. It holds the number of a stored line and is
    // empty for a new one; RecipeSelectable() and DeleteRow() tell the two apart by it.
    const auto hidden = [] { return false; };
    const auto scan = [] { return paraY(SysPara.ScanBar); };
    // The twelve entries stand in the order of kCnFields, by which the cells are read and written
    // from column 1 on. Moving an entry here without moving the field there would put values into
    // the wrong columns.
    return {
        LineColumn(LineRole::LineKey, QStringLiteral("序号"), {}, QStringLiteral("List_No"), CellAlign::Left, Qt::blue, hidden),
        LineColumn(LineRole::BarNo, paraY(SysPara.SelfNoOnScan) ? QStringLiteral("自设编号") : QStringLiteral("条码号"), {}, {},
                   CellAlign::Left, Qt::blue, scan),
        LineColumn(LineRole::GoodsId, goods + QStringLiteral("编号"), {}, QStringLiteral("Material_ID")),
        LineColumn(LineRole::GoodsName, QStringLiteral("    ") + goods + QStringLiteral("名称   "), {},
                   QStringLiteral("Material_Name"), CellAlign::Left, kNavy),
        LineColumn(LineRole::ThisNum, QStringLiteral("单剂量"), {}, QStringLiteral("Unit_Num"), CellAlign::Right),
        LineColumn(LineRole::Num, QStringLiteral("总剂量"), {}, QStringLiteral("Do_Num"), CellAlign::Right, Qt::blue),
        LineColumn(LineRole::WorkItem, QStringLiteral("  用法/用量  "), {}, QStringLiteral("Usage")),
        LineColumn(LineRole::UnitPrice, QStringLiteral(" 单价 "), {}, QStringLiteral("Unit_Price"), CellAlign::Right, kNavy),
        LineColumn(LineRole::Amt, QStringLiteral("  金额  "), {}, {}, CellAlign::Right),
        LineColumn(LineRole::RowRemark, QStringLiteral(" 备注 "), {}, QStringLiteral("Remark"), CellAlign::Left, kNavy),
        LineColumn(LineRole::Pattern, QStringLiteral("规格型号"), {}, QStringLiteral("Material_Pattern"), CellAlign::Left, kNavy),
        LineColumn(LineRole::Unit, QStringLiteral("单位"), {}, QStringLiteral("MaterialUnit_Name")),
    };
}

QTableWidget* TRecRecipe_F::makeGrid(RecGrid which, const char* name)
{
    const QString goods = SysPara.GoodsTitle;
    const QString scan = paraY(SysPara.SelfNoOnScan) ? QStringLiteral("自设编号") : QStringLiteral("条码号");
    // The empty first title belongs to column 0. The rest follow kWestFields (13 columns) or
    // kFeeFields (6 columns), and both places have to change together.
    QStringList titles;
    if (which == RecGrid::Western)
        titles = {QString(), QStringLiteral("序号"), scan, goods + QStringLiteral("编号"),
                  QStringLiteral("    ") + goods + QStringLiteral("名称   "), QStringLiteral(" 总剂量 "),
                  QStringLiteral("单剂量"), QStringLiteral("单剂量单位"), QStringLiteral("   用法(用量)   "),
                  QStringLiteral("  单价  "), QStringLiteral("   金额   "), QStringLiteral("  备注  "),
                  QStringLiteral("规格型号"), QStringLiteral("单位")};
    else
        titles = {QString(), QStringLiteral("序号"), QStringLiteral(" ") + scan + QStringLiteral(" "),
                  QStringLiteral(" 费用编号 "), QStringLiteral("    费用名称   "), QStringLiteral(" 金额 "),
                  QStringLiteral(" 备注 ")};
    QTableWidget* g = MakeLineGrid(this, QString::fromLatin1(name), GridRows, titles.size(), titles);
    g->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    // Qt's own cell editors are switched off; typing runs through the handlers that the
    // constructor passes to AddLineGrid().
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->verticalHeader()->setSectionsMovable(true);
    connect(g, &QTableWidget::customContextMenuRequested, this,
            [this, g](const QPoint& p) { PopupMenu1->popup(g->viewport()->mapToGlobal(p)); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, which](int, int) {
        QTableWidget* grid = Grid(which);
        const int c = grid->currentColumn();
        // The fee grid is excluded first, because the price column number comes from the
        // prescription grids. Other columns may all go to PickGoodsFor(), which itself returns
        // unless the cursor is on the goods number or name.
        if (which != RecGrid::Fee && c == (which == RecGrid::Western ? westcol::Price : cncol::Price))
            PickBatchPrice(which);
        else
            PickGoodsFor(which);
    });
    // The cursor passes over the cells that cannot be entered.
    connect(g, &QTableWidget::currentCellChanged, this, [this, g, which](int row, int col, int prevRow, int prevCol) {
        if (row < 0 || col < 0 || RecipeSelectable(which, col, row))
            return;
        // setCurrentCell() would raise this signal again and re-enter the handler, so the signals
        // are blocked. The cursor goes back to the cell it came from, or to the goods column of
        // row 1 when there was none.
        const QSignalBlocker block(g);
        g->setCurrentCell(prevRow >= 0 ? prevRow : 1, prevCol >= 0 ? prevCol : kGoodsCol);
    });
    return g;
}

void TRecRecipe_F::setupGrid(RecGrid which)
{
    QTableWidget* g = Grid(which);
    if (which == RecGrid::Chinese) {
        // The base sets up its own grid from LineColumns(); the other branch does the same work by
        // hand for the two grids it does not know.
        SetupLineGrid();
    } else {
        TMVarsGrid::ClearGridRows(g, GridRows);
        TMVarsGrid::NumberGridRows(g);
        // Column 1 holds the stored line numbers here too: hidden, but read by readLines().
        g->setColumnHidden(1, true);
        g->setColumnHidden(kScanCol, !paraY(SysPara.ScanBar));
        const int numbers[] = {westcol::SumNum, westcol::DoNum, westcol::Price, westcol::Amount};
        for (int r = 1; r < g->rowCount(); ++r)
            for (int c = 1; c < g->columnCount(); ++c) {
                QTableWidgetItem* it = g->item(r, c);
                // The alignment is kept in the cell's item, so a cell without one gets an empty
                // item first.
                if (!it) {
                    it = new QTableWidgetItem;
                    g->setItem(r, c, it);
                }
                const bool right = which == RecGrid::Western
                                       ? std::find(std::begin(numbers), std::end(numbers), c) != std::end(numbers)
                                       : c == feecol::Amount;
                it->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            }
    }
    if (paraY(SysPara.FourDir))
        g->setColumnWidth(kGoodsCol, 75);
    // Lines count from row 1 throughout this form; row 0 is never read or written as a line.
    g->setCurrentCell(1, RecipeFirstColumn(paraY(SysPara.ScanBar)));
}

void TRecRecipe_F::buildGridMenu()
{
    // The grid menu of all three grids: 按类别选择, 选择服务项目, 库存数量, 历史 (per tab), 复制到剪贴板;
    // each acts on the grid of the tab showing.
    for (QAction* a : PopupMenu1->actions())
        PopupMenu1->removeAction(a);
    // removeAction() takes an action off the menu without deleting it, so the base's own entry can
    // be put back as the first one.
    PopupMenu1->addAction(NSelByType);
    NService = PopupMenu1->addAction(QStringLiteral("选择服务项目"));
    NService->setObjectName(QStringLiteral("NService"));
    NService->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    connect(NService, &QAction::triggered, this, &TRecRecipe_F::NServiceClick);
    QAction* remain = PopupMenu1->addAction(QStringLiteral("库存数量"));
    remain->setObjectName(QStringLiteral("NRemainNum"));
    remain->setShortcut(QKeySequence(Qt::Key_F3));
    QMenu* his = PopupMenu1->addMenu(QStringLiteral("历史"));
    his->setObjectName(QStringLiteral("NRecHis"));
    const auto hisAction = [&](const char* name, const QString& caption) {
        QAction* a = his->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QAction* cnHis = hisAction("NCnRecipeHis", QStringLiteral("中医处方历史"));
    QAction* westHis = hisAction("NWestRecipeHis", QStringLiteral("西医处方历史"));
    QAction* feeHis = hisAction("NRecipeFeeHis", QStringLiteral("费用历史"));
    QAction* inOut = hisAction("NRecInOutHis", QStringLiteral("出/入库历史"));
    QAction* in = hisAction("NRecInHis", QStringLiteral("入库历史"));
    QAction* out = hisAction("NRecOutHis", QStringLiteral("出库历史"));
    QAction* copy = PopupMenu1->addAction(QStringLiteral("复制到剪贴板"));
    copy->setObjectName(QStringLiteral("NCopyCell"));
    // The goods number and name of the current row of the tab showing.
    const auto line = [this](const std::function<void(const QString&, const QString&)>& fn) {
        // Tab and row are read when an entry is chosen and not when the menu is built, so one set
        // of entries serves all three grids. Without a current line nothing opens.
        const RecGrid which = CurrentGrid();
        const int r = Grid(which)->currentRow();
        if (r >= 1)
            fn(cellText(which, kGoodsCol, r).trimmed(), cellText(which, kNameCol, r).trimmed());
    };
    // The helper is copied into each handler, since the local one is gone when this method
    // returns.
    connect(remain, &QAction::triggered, this, [line] { line(&shared::ShowLatestStock); });
    connect(cnHis, &QAction::triggered, this, [line] { line(&shared::ShowCnRecipeHis); });
    connect(westHis, &QAction::triggered, this, [line] { line(&shared::ShowWestRecipeHis); });
    connect(feeHis, &QAction::triggered, this, [line] { line(&shared::ShowRecipeFeeHis); });
    connect(inOut, &QAction::triggered, this, [line] { line([](const QString& id, const QString& n) { shared::ShowInOutHis(id, n); }); });
    connect(in, &QAction::triggered, this, [line] { line([](const QString& id, const QString& n) { shared::ShowGoodsInHis(id, n, {}); }); });
    connect(out, &QAction::triggered, this, [line] { line([](const QString& id, const QString& n) { shared::ShowGoodsOutHis(id, n, {}); }); });
    connect(copy, &QAction::triggered, this, [this] {
        QTableWidget* g = Grid(CurrentGrid());
        QApplication::clipboard()->setText(GridCell(g, g->currentColumn(), g->currentRow()));
    });
    // The entries are shared by the three tabs, so their state is worked out afresh each time the
    // menu opens. The local action pointers are copied into the handler for the same reason as the
    // helper above.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [=, this] {
        const RecGrid which = CurrentGrid();
        cnHis->setVisible(which == RecGrid::Chinese);
        westHis->setVisible(which == RecGrid::Western);
        feeHis->setVisible(which == RecGrid::Fee);
        // The family's row items follow the row buttons of the tab showing.
        const RowButtons& set = RowButtonsOf(which);
        const std::pair<const char*, QPushButton*> rowItems[] = {{"NLoc", set.loc}, {"NDelete", set.del}};
        for (auto [name, b] : rowItems)
            if (QAction* a = PopupMenu1->findChild<QAction*>(QLatin1String(name)))
                a->setVisible(!b->isHidden()), a->setEnabled(b->isEnabled());
        if (auto* ins = PopupMenu1->findChild<QMenu*>(QStringLiteral("NInsert")))
            ins->menuAction()->setVisible(!set.insert->isHidden()), ins->menuAction()->setEnabled(set.insert->isEnabled());
        NSelByType->setVisible(true);
        NSelByType->setEnabled(!browsing());
        NService->setEnabled(!browsing());
    });
}

void TRecRecipe_F::NSelByTypeClick()
{
    if (browsing())
        return;
    const RecGrid which = CurrentGrid();
    QTableWidget* g = Grid(which);
    // The rows of the fixed fees may not be overwritten, so the fee grid asks before the chooser
    // opens.
    if (which == RecGrid::Fee && refused(FeeRowEditRefusal(g->currentRow())))
        return;
    const shared::SelByTypeResult chosen = shared::SelectGoodsByType(this, NSelByType->text(), QString());
    if (chosen.kind < 0 || chosen.records.isEmpty())
        return;
    // Set and restore must stay paired: a return added between them would leave the wait cursor on
    // for the whole program.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (g->currentRow() < 1)
        g->setCurrentCell(1, kGoodsCol);
    const auto taken = [&] {
        const int r = g->currentRow();
        return !cellText(which, kGoodsCol, r).trimmed().isEmpty() || !cellText(which, kNameCol, r).trimmed().isEmpty();
    };
    // Backwards, each record put at the current row, leaves the goods in list order.
    for (qsizetype i = chosen.records.size() - 1; i >= 0; --i) {
        // With records A, B and C, C goes into the current row; a row is then inserted there for B
        // and another for A, so they read A, B, C downwards. A line that already has a number or a
        // name is pushed down in the same way and not overwritten.
        if (taken())
            TMVarsGrid::InsertGridRow(g);
        else if (chosen.kind != 1 && i != chosen.records.size() - 1)
            g->setRowCount(g->rowCount() + 1);
        // Rows just added lack the look of the Chinese grid, so it is applied again from row 1;
        // nextRow(), InsertRow() and ShowCnLines() do the same.
        if (which == RecGrid::Chinese)
            applyCellLook(1);
        const QVariantMap& m = chosen.records[i];
        const auto f = [&m](const char* name) { return shared::RecordText(m, QString::fromLatin1(name)); };
        PickedGoods goods;
        goods.Bar_No = f("Bar_No");
        goods.Material_ID = f("Material_ID");
        goods.Material_Name = f("Material_Name");
        goods.Material_Pattern = f("Material_Pattern");
        goods.MaterialUnit_Name = f("MaterialUnit_Name");
        goods.Retail_Price = f("Retail_Price");
        // No default quantity is read for these records and fixedDose is true, while
        // PickGoodsFor() and ScanLookup() read one and pass false.
        fillGoodsRow(which, g->currentRow(), goods, true);
        if (chosen.kind == 1)
            break;
    }
    QApplication::restoreOverrideCursor();
    const int row = g->currentRow();
    if (!cellText(which, kNameCol, row).trimmed().isEmpty())
        g->setCurrentCell(row, RecipeColumnAfterPick(which));
    TMVarsGrid::NumberGridRows(g);
    btnOK->setEnabled(true);
}

void TRecRecipe_F::showUsageBox(RecGrid which, int row, int col)
{
    // The fee grid has no usage column and so no box. The box of the other grid is hidden before
    // anything else, so two are never open together.
    QComboBox* box = which == RecGrid::Chinese ? eUsage1 : which == RecGrid::Western ? eUsage2 : nullptr;
    for (QComboBox* b : {eUsage1, eUsage2})
        if (b != box)
            b->setVisible(false);
    if (!box)
        return;
    const int usage = which == RecGrid::Chinese ? int(cncol::Usage) : int(westcol::Usage);
    if (col != usage || row < 1 || browsing()) {
        box->setVisible(false);
        return;
    }
    QTableWidget* g = Grid(which);
    const QString text = cellText(which, col, row).trimmed();
    // Entry 0 is the empty one and stands for an empty cell as well as for a text the list does
    // not have. A Chinese cell holds a whole entry and is compared as such; a Western cell holds
    // only the short form, so there the first entry containing it is taken.
    int index = 0;
    if (!text.isEmpty())
        for (int i = 1; i < box->count(); ++i)
            if (which == RecGrid::Chinese ? box->itemText(i) == text : box->itemText(i).contains(text)) {
                index = i;
                break;
            }
    {
        // Without the block, setting the index would raise currentIndexChanged and write the entry
        // back into the cell: a usage that is not in the list could be wiped by the empty entry
        // just because its cell was clicked.
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
    }
    const QRect cellRect = g->visualRect(g->model()->index(row, col));
    // As a child of the viewport the box uses the same coordinates as visualRect(). setParent()
    // also hides a widget, so it has to be shown again afterwards.
    box->setParent(g->viewport());
    box->setGeometry(cellRect);
    box->setVisible(true);
    box->raise();
    box->setFocus();
}

// ---- grids ----

QTableWidget* TRecRecipe_F::Grid(RecGrid which) const
{
    switch (which) {
    case RecGrid::Chinese:
        return StringGrid1;
    case RecGrid::Western:
        return StringGrid2;
    case RecGrid::Fee:
        return StringGrid3;
    }
    return StringGrid1;
}

RecGrid TRecRecipe_F::GridOf(const QTableWidget* grid) const
{
    // A grid that is neither of the two made here counts as the Chinese one.
    return grid == StringGrid2 ? RecGrid::Western : grid == StringGrid3 ? RecGrid::Fee : RecGrid::Chinese;
}

RecGrid TRecRecipe_F::CurrentGrid() const
{
    switch (PageControl1->currentIndex()) {
    case 2:
        return RecGrid::Western;
    case 3:
        return RecGrid::Fee;
    // The record page has no grid, and its index 0 also ends up here, so a row command given while
    // it shows acts on the Chinese prescription.
    default:
        return RecGrid::Chinese;
    }
}

QString TRecRecipe_F::cellText(RecGrid which, int col, int row) const { return GridCell(Grid(which), col, row); }

void TRecRecipe_F::setCellText(RecGrid which, int col, int row, const QString& text)
{
    QTableWidget* g = Grid(which);
    // Row 0 and rows outside the grid are ignored, so a caller may pass currentRow() even when it
    // is -1.
    if (row >= 1 && row < g->rowCount())
        SetGridCell(g, col, row, text);
}

// The window title is the form's mark for viewing: who opens it to look at a record has to put 浏览
// into the title. Cell selection, pickers, usage boxes and the save button ask here, so a changed
// title changes what can be edited.
bool TRecRecipe_F::browsing() const { return windowTitle().contains(QStringLiteral("浏览")); }

bool TRecRecipe_F::RecipeSelectable(RecGrid which, int col, int row) const
{
    // The clinic:: prefix is needed because the member of the same name hides the free function. A
    // filled column 1 marks the row as a stored line.
    return clinic::CellSelectable(which, col, row, browsing(), Mode == u'E', !cellText(which, 1, row).trimmed().isEmpty(),
                                  paraY(SysPara.ReciNotGHFee));
}

bool TRecRecipe_F::CellSelectable(int col, int row) const { return RecipeSelectable(RecGrid::Chinese, col, row); }

bool TRecRecipe_F::keyTaken(RecGrid which, int col, int row, QChar key, const QString& text) const
{
    return RecipeKeyAccepted(which, col, key, text, !cellText(which, kNameCol, row).trimmed().isEmpty());
}

bool TRecRecipe_F::KeyAccepted(int col, int row, QChar key, const QString& text) const
{
    return keyTaken(RecGrid::Chinese, col, row, key, text);
}

void TRecRecipe_F::RecipeEnter(RecGrid which, int col, int row)
{
    QTableWidget* g = Grid(which);
    EnterState s;
    s.cellEmpty = cellText(which, col, row).trimmed().isEmpty();
    s.selfNoOnScan = paraY(SysPara.SelfNoOnScan);
    s.preRePrice = paraY(SysPara.ReciPreRePrice);
    // The decision is made by RecipeEnterStep() from the column, the cell and two parameters; the
    // switch below only carries it out. A new rule for Enter therefore belongs there, and a new
    // kind of action needs a case here.
    const EnterStep step = RecipeEnterStep(which, col, s);
    switch (step.action) {
    case EnterAction::Stay:
        break;
    case EnterAction::Column: {
        int c = step.column;
        // The target may be a hidden column, such as the scan column when bar codes are off. The
        // cursor then goes on to the next one that shows, and stays where it is when none is left.
        while (c < g->columnCount() && g->isColumnHidden(c))
            ++c;
        if (c < g->columnCount())
            g->setCurrentCell(row, c);
        break;
    }
    case EnterAction::NextRow:
        nextRow(which, row);
        break;
    case EnterAction::PickGoods:
        PickGoodsFor(which);
        break;
    case EnterAction::ScanLookup:
        ScanLookup(which, row);
        break;
    case EnterAction::PickBatch:
        PickBatchPrice(which);
        break;
    }
}

void TRecRecipe_F::nextRow(RecGrid which, int row)
{
    QTableWidget* g = Grid(which);
    // Enter on the last line adds one: with 16 rows the last is row 15, so the count becomes 17
    // and the cursor goes to row 16.
    if (row >= g->rowCount() - 1) {
        g->setRowCount(g->rowCount() + 1);
        if (which == RecGrid::Chinese)
            applyCellLook(1);
    }
    TMVarsGrid::NumberGridRows(g);
    g->setCurrentCell(row + 1, RecipeFirstColumn(paraY(SysPara.ScanBar)));
}

// Called when a key is released, so the cell already holds the new text. The order counts: the row
// is tidied first, then a number may be looked up, and the totals come last, so that they include
// a line the look-up has just filled.
void TRecRecipe_F::RecipeKeyUp(RecGrid which, int key)
{
    QTableWidget* g = Grid(which);
    const int c = g->currentColumn();
    const int r = g->currentRow();
    if (c == kScanCol && (key == Qt::Key_Backspace || key == Qt::Key_Period))
        TMVarsGrid::ClearBadKeyRow(g, kScanCol, QLatin1Char('A'));
    else if (!(which == RecGrid::Fee && r >= 1 && r <= 3))
        TMVarsGrid::ClearBadKeyRow(g, kGoodsCol, QLatin1Char('M'));
    if (!browsing())
        btnOK->setEnabled(true);
    // With self-defined numbers every key release tries a look-up, so the line fills as soon as
    // the typed number exists. ScanLookup() leaves the line alone while nothing matches.
    if (c == kScanCol && paraY(SysPara.SelfNoOnScan) && !cellText(which, kScanCol, r).trimmed().isEmpty())
        ScanLookup(which, r);
    switch (which) {
    case RecGrid::Chinese:
        RecalcChineseTotals();
        break;
    case RecGrid::Western:
        RecalcWesternTotals();
        break;
    case RecGrid::Fee:
        RecalcFeeTotal();
        break;
    }
}

void TRecRecipe_F::GridKeyUp(QKeyEvent* event) { RecipeKeyUp(RecGrid::Chinese, event->key()); }

// The base's grid reports its double click through this override; the other two have a handler
// from makeGrid() with the same choice.
void TRecRecipe_F::GridDoubleClick()
{
    if (StringGrid1->currentColumn() == cncol::Price)
        PickBatchPrice(RecGrid::Chinese);
    else
        PickGoodsFor(RecGrid::Chinese);
}

// Returns true when the key was used up. Other combinations with Ctrl are given back, so that menu
// shortcuts such as Ctrl+B still work.
bool TRecRecipe_F::gridOwnKey(QTableWidget* g, QKeyEvent* e)
{
    const RecGrid which = GridOf(g);
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_Delete) {
            DeleteRow(which);
            return true;
        }
        if (e->key() == Qt::Key_Insert) {
            popupInsertMenu(which);
            return true;
        }
        return false;
    }
    if (e->key() == Qt::Key_F2 && g->currentRow() >= 1 && g->currentColumn() == kGoodsCol) {
        PickGoodsFor(which);
        return true;
    }
    return false;
}

// ---- totals ----

void TRecRecipe_F::showTotals(const RecRecipeDraft& d, bool cn, bool west)
{
    // The flags say whose line amounts are written back. Only named lines get them, so blank rows
    // stay blank. The total boxes and the fixed fee rows below are written on every call,
    // whichever flags are set.
    if (cn)
        for (const RecCnLine& l : d.cn)
            if (l.named()) {
                setCellText(RecGrid::Chinese, cncol::DoNum, l.row, l.Do_Num);
                setCellText(RecGrid::Chinese, cncol::Amount, l.row, l.Amount);
            }
    if (west)
        for (const RecWestLine& l : d.west)
            if (l.named())
                setCellText(RecGrid::Western, westcol::Amount, l.row, l.Amount);
    eSumDo_Amt1->setText(d.SumDo_Amt1);
    eSumDo_Num1->setText(d.SumDo_Num1);
    eSum_Num2->setText(d.Sum_Num2);
    eSumDo_Amt2->setText(d.SumDo_Amt2);
    // The fixed fee rows as the arithmetic placed them.
    if (StringGrid3->rowCount() < 4)
        StringGrid3->setRowCount(4);
    // Draft entry i belongs to grid row i + 1, so entries 0 to 2 fill rows 1 to 3. A shorter list
    // leaves the remaining rows as they are.
    for (int i = 0; i < qMin(3, int(d.fee.size())); ++i) {
        const RecFeeLine& l = d.fee[i];
        setCellText(RecGrid::Fee, feecol::FeeId, i + 1, l.Material_ID);
        setCellText(RecGrid::Fee, feecol::Name, i + 1, l.Material_Name);
        setCellText(RecGrid::Fee, feecol::Amount, i + 1, l.Fee_Amt);
    }
    eSumFee_Amt3->setText(d.SumFee_Amt3);
}

void TRecRecipe_F::RecalcChineseTotals()
{
    // The calculation knows nothing of the window: the window is read into a draft, the draft is
    // calculated, and the results alone are written back. The clinic:: prefix on the next call is
    // required, since the plain name would mean this method again.
    RecRecipeDraft d = Draft();
    clinic::RecalcChineseTotals(d, RecipeCalcOptions::fromSysPara());
    showTotals(d, true, false);
}

void TRecRecipe_F::RecalcWesternTotals()
{
    RecRecipeDraft d = Draft();
    clinic::RecalcWesternTotals(d, RecipeCalcOptions::fromSysPara());
    showTotals(d, false, true);
}

void TRecRecipe_F::RecalcFeeTotal()
{
    RecRecipeDraft d = Draft();
    clinic::RecalcFeeTotal(d);
    // Only the sum is written, so the fee rows stay exactly as the user typed them.
    eSumFee_Amt3->setText(d.SumFee_Amt3);
}

void TRecRecipe_F::FillFixedFeeRows()
{
    RecRecipeDraft d = Draft();
    clinic::FillFixedFeeRows(d, RecipeCalcOptions::fromSysPara());
    // Both flags are off, so the prescription cells are left alone while the fee rows and the
    // total boxes are written.
    showTotals(d, false, false);
}

// Each of the two calls reads the window anew, so the second one already sees what the first has
// written. The result is true in every case.
bool TRecRecipe_F::RecalcTotals()
{
    RecalcChineseTotals();
    RecalcWesternTotals();
    return true;
}

void TRecRecipe_F::eJi_NumExit()
{
    // An empty count draws a warning and brings the cursor back only while a record is entered or
    // changed. The totals are calculated either way, since the total dose is the count times the
    // single dose, as the label beside the box says: 3 doses of 10 make 30.
    if (eJi_Num->text().trimmed().isEmpty() && (Mode == u'A' || Mode == u'E')) {
        TMVarsMsg::ShowWarning(QStringLiteral("剂数不能为空！"));
        eJi_Num->setFocus();
    }
    RecalcChineseTotals();
}

// ---- lines as data ----

namespace {

// Each grid's columns and the draft line's fields, in column order from column 1.
template <typename Line>
using LineFields = std::initializer_list<QString Line::*>;

// Pointers to members let one loop move a line between grid and draft. The place in the list is
// the column: the first field is column 1, and the third, the goods number, is column 3. The order
// must agree with LineColumns().
const LineFields<RecCnLine> kCnFields{&RecCnLine::List_No,    &RecCnLine::ScanNo,     &RecCnLine::Material_ID,
                                      &RecCnLine::Material_Name, &RecCnLine::Unit_Num, &RecCnLine::Do_Num,
                                      &RecCnLine::Usage,      &RecCnLine::Unit_Price, &RecCnLine::Amount,
                                      &RecCnLine::Remark,     &RecCnLine::Material_Pattern, &RecCnLine::MaterialUnit_Name};
// Thirteen fields for columns 1 to 13 of makeGrid()'s Western titles, so Unit_Price is read from
// column 9 and Amount from column 10.
const LineFields<RecWestLine> kWestFields{
    &RecWestLine::List_No,    &RecWestLine::ScanNo,    &RecWestLine::Material_ID,      &RecWestLine::Material_Name,
    &RecWestLine::Sum_Num,    &RecWestLine::Do_Num,    &RecWestLine::DoNum_Unit,       &RecWestLine::Usage,
    &RecWestLine::Unit_Price, &RecWestLine::Amount,    &RecWestLine::Remark,           &RecWestLine::Material_Pattern,
    &RecWestLine::MaterialUnit_Name};
// Six fields for columns 1 to 6 of the fee grid, the amount being column 5.
const LineFields<RecFeeLine> kFeeFields{&RecFeeLine::List_No,       &RecFeeLine::ScanNo,  &RecFeeLine::Material_ID,
                                        &RecFeeLine::Material_Name, &RecFeeLine::Fee_Amt, &RecFeeLine::Remark};

// Each row from 1 on becomes a line, blank ones too, so the line of grid row r stands at index r -
// 1. fillGoodsRow() and DeleteRow() count on this; leaving out blank rows here would make them act
// on the wrong line.
template <typename Line>
QList<Line> readLines(const QTableWidget* g, LineFields<Line> fields)
{
    QList<Line> lines;
    for (int r = 1; r < g->rowCount(); ++r) {
        Line l;
        l.row = r;
        int c = 1;
        for (QString Line::*f : fields)
            l.*f = GridCell(g, c++, r);
        lines.append(l);
    }
    return lines;
}

// Lines into their rows (line.row, or its place in the list when 0); the grid keeps 16 rows or
// the lines and three more, and is numbered.
template <typename Line>
void writeLines(QTableWidget* g, const QList<Line>& lines, LineFields<Line> fields, int minRows)
{
    // The grid grows here but never shrinks: 20 lines ask for 23 rows, while 5 lines leave the
    // minimum of 16 standing. Rows that receive no line keep their old content, so a caller that
    // replaces a whole list has to clear the grid first, as copyHistory() does.
    g->setRowCount(qMax(g->rowCount(), qMax(minRows, int(lines.size()) + 3)));
    for (int i = 0; i < lines.size(); ++i) {
        // A line with row 5 goes into row 5 wherever it stands in the list, which lets
        // fillGoodsRow() write a single line back. With row 0 the first line goes to row 1, the
        // second to row 2.
        const int r = lines[i].row > 0 ? lines[i].row : i + 1;
        if (r >= g->rowCount())
            g->setRowCount(r + 1);
        int c = 1;
        for (QString Line::*f : fields)
            SetGridCell(g, c++, r, lines[i].*f);
    }
    TMVarsGrid::NumberGridRows(g);
}

} // namespace

QList<RecCnLine> TRecRecipe_F::CnLines() const { return readLines(StringGrid1, kCnFields); }
QList<RecWestLine> TRecRecipe_F::WestLines() const { return readLines(StringGrid2, kWestFields); }
QList<RecFeeLine> TRecRecipe_F::FeeLines() const { return readLines(StringGrid3, kFeeFields); }

void TRecRecipe_F::ShowCnLines(const QList<RecCnLine>& lines)
{
    writeLines(StringGrid1, lines, kCnFields, GridRows);
    applyCellLook(1);
}

void TRecRecipe_F::ShowWestLines(const QList<RecWestLine>& lines) { writeLines(StringGrid2, lines, kWestFields, GridRows); }
void TRecRecipe_F::ShowFeeLines(const QList<RecFeeLine>& lines) { writeLines(StringGrid3, lines, kFeeFields, GridRows); }

RecRecipeDraft TRecRecipe_F::Draft() const
{
    // Takes the window as it stands, blank lines and hidden columns included, and checks nothing;
    // CheckInput() judges the result. The record and prescription numbers are trimmed, the other
    // texts are kept as typed. The totals come from their boxes, so they are only as fresh as the
    // last recalculation.
    RecRecipeDraft d;
    d.mode = Mode;
    d.ComUnit_ID = DBVar->CurComUnit_ID;
    d.RecMedi_No = eRecMedi_No->text().trimmed();
    d.See_Date = eSee_Date->date();
    d.IsFirst = eIsFirst->currentText();
    d.Client_Name = eClient_Name->text();
    d.Client_Abbr = eClient_Abbr->text();
    d.Sex = eSex->currentText();
    d.Age = eAge->text();
    d.Folk_Name = eFolk_Name->currentText();
    d.Wed_State = eWed_State->currentText();
    d.Metier_ID = eMetier_ID->text();
    d.EduDegree_ID = eEduDegree_ID->text();
    d.Work_Unit = eWork_Unit->text();
    d.Tel = eTel->text();
    d.Post_Addr = ePost_Addr->text();
    d.PostNo = ePostNo->text();
    d.CertifiType_ID = eCertifiType_ID->text();
    d.IDcard = eIDcard->text();
    for (int i = 0; i < RecTexts::kCount; ++i)
        d.texts.at(i) = Texts[i]->toPlainText();
    d.Doctor_Name = eDoctor_Name->text();
    d.Leaguer_Card = eLeaguer_Card->text();
    d.Recipe_No = eRecipe_No->text().trimmed();
    d.wRecipe_No = ewRecipe_No->text().trimmed();
    d.Fee_No = eFee_No->text().trimmed();
    d.Ji_Num = eJi_Num->text();
    d.Init_Diag = eInit_Diag->toPlainText();
    d.DocSaid = eDocSaid->toPlainText();
    d.wInit_Diag = ewInit_Diag->toPlainText();
    d.wDocSaid = ewDocSaid->toPlainText();
    d.SumDo_Amt1 = eSumDo_Amt1->text();
    d.SumDo_Num1 = eSumDo_Num1->text();
    d.Sum_Num2 = eSum_Num2->text();
    d.SumDo_Amt2 = eSumDo_Amt2->text();
    d.SumFee_Amt3 = eSumFee_Amt3->text();
    d.cn = CnLines();
    d.west = WestLines();
    d.fee = FeeLines();
    return d;
}

void TRecRecipe_F::showHeaderFrom(const RecRecipeDraft& d, bool withName)
{
    // Without the flag the name, its short code, telephone, card number, doctor and kind of visit
    // stay as they are; carryOver() uses that for the next patient.
    if (withName) {
        eClient_Name->setText(d.Client_Name);
        // Has to follow the name: in a new record setting the name makes a fresh short code, which
        // would replace the stored one.
        eClient_Abbr->setText(d.Client_Abbr);
        eTel->setText(d.Tel);
        eLeaguer_Card->setText(d.Leaguer_Card);
        eDoctor_Name->setText(d.Doctor_Name);
        selectText(eIsFirst, d.IsFirst);
    }
    selectText(eSex, d.Sex);
    eAge->setText(d.Age);
    selectText(eFolk_Name, d.Folk_Name);
    selectText(eWed_State, d.Wed_State);
    eWork_Unit->setText(d.Work_Unit);
    ePost_Addr->setText(d.Post_Addr);
    ePostNo->setText(d.PostNo);
    eIDcard->setText(d.IDcard);
    // Setting the three codes is enough, since each name box follows its code box.
    eCertifiType_ID->setText(d.CertifiType_ID);
    eMetier_ID->setText(d.Metier_ID);
    eEduDegree_ID->setText(d.EduDegree_ID);
    for (int i = 0; i < RecTexts::kCount; ++i)
        Texts[i]->setPlainText(d.texts.at(i));
}

void TRecRecipe_F::ShowDraft(const RecRecipeDraft& d)
{
    // The totals in the draft are not shown here; FinishLoad() works them out again from the
    // lines.
    showHeaderFrom(d, true);
    eRecMedi_No->setText(d.RecMedi_No);
    // A draft without a valid date leaves the date already in the box.
    if (d.See_Date.isValid())
        eSee_Date->setDate(d.See_Date);
    eRecipe_No->setText(d.Recipe_No);
    ewRecipe_No->setText(d.wRecipe_No);
    eFee_No->setText(d.Fee_No);
    eJi_Num->setText(d.Ji_Num);
    eInit_Diag->setPlainText(d.Init_Diag);
    eDocSaid->setPlainText(d.DocSaid);
    ewInit_Diag->setPlainText(d.wInit_Diag);
    ewDocSaid->setPlainText(d.wDocSaid);
    ShowCnLines(d.cn);
    ShowWestLines(d.west);
    ShowFeeLines(d.fee);
}

// Returns false before anything is touched when the record cannot be read, so the window keeps its
// content. After a success the totals and buttons are still to be set by FinishLoad().
bool TRecRecipe_F::LoadRecRecipe(const QString& number)
{
    RecRecipeDraft d;
    if (!clinic::LoadRecRecipe(number, d, RecipeCalcOptions::fromSysPara(), DBVar->CurComUnit_ID))
        return false;
    d.mode = Mode;
    ShowDraft(d);
    return true;
}

void TRecRecipe_F::FinishLoad()
{
    // Copying from an earlier record is meant for a new one only, and eClient_NameBtnClick()
    // refuses the other modes as well.
    eClient_NameBtn->setVisible(Mode == u'A');
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3})
        g->setColumnHidden(kScanCol, !paraY(SysPara.ScanBar));
    RecalcTotals();
    setOutputButtons(true);
    if (Mode == u'E') {
        btnCancel->setEnabled(false);  // a reopened record is saved or left, never emptied
        btnOK->setEnabled(true);
        // These are the base's hidden buttons; enabling them reaches the sets on the three tabs
        // through eventFilter().
        btnLoc->setEnabled(true);
        btnInsert->setEnabled(true);
        btnDelete->setEnabled(true);
    }
    if (browsing())
        NSelByType->setEnabled(false), NService->setEnabled(false);
    // Stands last because the steps above write into the window, and loading a record is not an
    // edit by the user.
    setModified(false);
}

// ---- new, save, cancel ----

void TRecRecipe_F::PresetNew()
{
    TMVarsForms::EnableControls(this, true, 0);
    PageControl1->setCurrentIndex(0);
    if (isVisible()) {
        eClient_Name->setFocus();
        eClient_Name->selectAll();
    }
    btnFromClient->setEnabled(true);
    for (QComboBox* c : {eSex, eFolk_Name, eIsFirst, eWed_State})
        c->setCurrentIndex(0);
    eDrug_His->setPlainText(QStringLiteral("无"));
    // Until the record is saved, its numbers are only the eight digits of the working date, with
    // ZC, XC and FY in front for the Chinese prescription, the Western one and the fees. The final
    // record number arrives in NewSaved().
    const QString day = TMVarsFormat::LogDateValue.toString(QStringLiteral("yyyyMMdd"));
    eRecMedi_No->setText(day);
    eRecipe_No->setText(QStringLiteral("ZC") + day);
    ewRecipe_No->setText(QStringLiteral("XC") + day);
    eFee_No->setText(QStringLiteral("FY") + day);
    // The doctor is proposed from the first line of the box's input history, the same history
    // NewSaved() adds to.
    eDoctor_Name->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(eDoctor_Name)));
    // Comes after the defaults above because it overwrites them; called earlier, its values would
    // be reset to the first entries of the lists.
    if (!paraY(SysPara.ReciNoPriorRec))
        carryOver();
    eJi_Num->setText(QStringLiteral("2"));
}

void TRecRecipe_F::carryOver()
{
    // The record remembered from this window comes first, and the stored one is read only when
    // there is none. An empty sex counts as nothing remembered.
    if (HasRemembered && !Remembered.Sex.isEmpty()) {
        // showHeaderFrom() replaces all eleven texts, so the preset 无 is kept aside and put back
        // when the source has no allergy text.
        const QString drug = eDrug_His->toPlainText();
        showHeaderFrom(Remembered, false);
        if (Remembered.texts.Drug_His.isEmpty())
            eDrug_His->setPlainText(drug);
        return;
    }
    RecRecipeDraft last;
    const QString drug = eDrug_His->toPlainText();
    LoadCarryOver(last, DBVar->CurComUnit_ID);
    showHeaderFrom(last, false);
    if (last.texts.Drug_His.isEmpty())
        eDrug_His->setPlainText(drug);
}

void TRecRecipe_F::StartNewLines()
{
    for (RecGrid which : {RecGrid::Chinese, RecGrid::Western, RecGrid::Fee})
        setupGrid(which);
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3})
        g->setEnabled(true);
    RecalcTotals();
    // Stands after the recalculation and leaves saving closed on an untouched record. Typing a
    // name, a key in a grid or a pick opens it again.
    btnOK->setEnabled(false);
}

bool TRecRecipe_F::CheckInput()
{
    const std::optional<Fault> f = CheckRecRecipe(Draft());
    if (f) {
        // The record page is brought to the front before the fault is reported, so the message
        // does not appear over another tab.
        PageControl1->setCurrentIndex(0);
        ReportFault(this, *f, {});
    }
    // True means that a fault was found and the save is refused, not that the input is in order.
    return f.has_value();
}

// Nothing is left to do at this point, as SaveNew() and SaveModified() recalculate by themselves.
void TRecRecipe_F::BeforeSave() {}

void TRecRecipe_F::RememberForNext()
{
    // Keeps the whole draft, lines included, though carryOver() uses only its header. It has to be
    // taken while the window still shows the record.
    Remembered = Draft();
    HasRemembered = true;
}

bool TRecRecipe_F::SaveNew(QString& newNo)
{
    // Amounts and totals are worked out once more, so that the draft read next holds figures that
    // match its lines. The number is handed out only after a successful save; on failure newNo
    // keeps what the caller had in it.
    RecalcChineseTotals();
    RecalcWesternTotals();
    const RecRecipeSaveResult r = SaveRecRecipe(Draft());
    if (r.ok)
        newNo = r.number;
    return r.ok;
}

bool TRecRecipe_F::SaveModified()
{
    RecalcChineseTotals();
    RecalcWesternTotals();
    return SaveRecRecipe(Draft()).ok;
}

void TRecRecipe_F::NewSaved(const QString& no)
{
    // Kept apart from the box, because the box takes a provisional number again with the next new
    // record while printing and issuing still mean the one just saved.
    SavedRecMedi_No = no;
    eRecMedi_No->setText(no);
    setOutputButtons(!no.isEmpty());
    DBVar->SaveInputHis(eDoctor_Name);
    LoadTemplateTree();
}

void TRecRecipe_F::ClearedToIdle()
{
    for (QTableWidget* g : {StringGrid2, StringGrid3})
        TMVarsGrid::ClearGrid(g);
    btnFromClient->setEnabled(false);
    // Output is opened again only when a record has been saved from this window.
    if (!SavedRecMedi_No.isEmpty())
        setOutputButtons(true);
}

void TRecRecipe_F::setOutputButtons(bool enabled)
{
    for (QPushButton* b : {btnPrint, btnQuickPrint, btnDireOut})
        b->setEnabled(enabled);
}

void TRecRecipe_F::OpenDocumentQuery() { hooks::shared::OpenRecRecipeQry(); }

void TRecRecipe_F::closeEvent(QCloseEvent* event)
{
    // A window without a patient name counts as unmodified. The mark must be cleared before the
    // base handles the close event.
    if (eClient_Name->text().trimmed().isEmpty())
        setModified(false);
    TDocEntryForm::closeEvent(event);
}

// ---- keys ----

void TRecRecipe_F::ToggleEnlarged(QPlainTextEdit* memo)
{
    m_enlarger->toggle(memo);
}

// One filter serves the hidden row buttons, the grids, the usage boxes and the header boxes, and
// the order of the tests matters because the first match decides. Returning true uses the event
// up, and false lets the watched widget have it. What no test settles goes to the base's filter at
// the end, which still needs the events of its own grid.
bool TRecRecipe_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && (watched == btnLoc || watched == btnInsert || watched == btnDelete)) {
        const bool on = static_cast<QWidget*>(watched)->isEnabled();
        // One change of a base button is passed on to the matching button on each of the three
        // tabs, so their states cannot drift apart.
        for (const RowButtons& set : RowBtns)
            (watched == btnLoc ? set.loc : watched == btnInsert ? set.insert : set.del)->setEnabled(on);
        return false;
    }
    if (watched == StringGrid2 || watched == StringGrid3) {
        auto* g = static_cast<QTableWidget*>(watched);
        if (event->type() == QEvent::KeyPress)
            return gridOwnKey(g, static_cast<QKeyEvent*>(event)) || TDocEntryForm::eventFilter(watched, event);
        if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            // While a key is held down, repeated releases arrive; skipping them means one look-up
            // and one recalculation when the key is really let go.
            if (!k->isAutoRepeat() && g->currentRow() >= 1)
                RecipeKeyUp(GridOf(g), k->key());
            return false;
        }
        // Switching on the base's three buttons is enough, as the branch for EnabledChange carries
        // it to the tabs. In mode '0' they are left as they are.
        if (event->type() == QEvent::FocusIn && Mode != u'0') {
            btnInsert->setEnabled(true);
            btnDelete->setEnabled(true);
            btnLoc->setEnabled(true);
        }
        return false;
    }
    if ((watched == eUsage1 || watched == eUsage2) && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Must be tested before the general Enter rule further down: the usage boxes are combo
        // boxes too, and that rule would move the focus to the next control and not back to the
        // price cell.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const RecGrid which = watched == eUsage1 ? RecGrid::Chinese : RecGrid::Western;
            static_cast<QWidget*>(watched)->setVisible(false);
            QTableWidget* g = Grid(which);
            g->setFocus();
            g->setCurrentCell(g->currentRow(), which == RecGrid::Chinese ? int(cncol::Price) : int(westcol::Price));
            return true;
        }
    }
    if ((watched == StringGrid2->viewport() || watched == StringGrid3->viewport())
        && event->type() == QEvent::MouseButtonRelease && !paraY(SysPara.ScanBar))
        static_cast<QTableWidget*>(watched->parent())->setColumnHidden(kScanCol, true);
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Only these two combinations are taken from the base's grid; its other keys go on to the
        // base's filter.
        if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Insert))
            return gridOwnKey(StringGrid1, k);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        auto* w = qobject_cast<QWidget*>(watched);
        // Covers line edits and lists only. The memos do not match, so Enter there still starts a
        // new line.
        if (w && w != StringGrid1 && w->parentWidget() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) {
            if (enter) {
                TMVarsForms::FocusNext(w);
                return true;
            }
            // The postcode and the dose count drop a printable character that is not a digit: a
            // typed letter is swallowed, while Backspace passes because its character is not
            // printable, and the arrow keys pass because they carry no text.
            if ((watched == ePostNo || watched == eJi_Num) && !k->text().isEmpty() && k->text().at(0).isPrint()
                && !k->text().at(0).isDigit())
                return true;
        }
    }
    if (watched == eClient_Name && event->type() == QEvent::FocusIn && (Mode == u'A' || Mode == u'E') && !browsing())
        btnOK->setEnabled(true);
    return TDocEntryForm::eventFilter(watched, event);
}

// ---- row commands, each on its own grid ----

namespace {
// isHidden() tells only whether the button itself was hidden. isVisible() would also be false
// while another tab is in front, and would refuse commands that are allowed.
bool usable(const QPushButton* b) { return !b->isHidden() && b->isEnabled(); }
} // namespace

void TRecRecipe_F::btnLocClick() { LocateRow(CurrentGrid()); }

void TRecRecipe_F::btnDeleteClick() { DeleteRow(CurrentGrid()); }

void TRecRecipe_F::LocateRow(RecGrid which)
{
    if (!usable(RowButtonsOf(which).loc))
        return;
    // The goods picker serves only to get a number, and the row is then searched by it. An empty
    // number, as after a pick that was given up, leaves the cursor where it is.
    const PickedRow picked = shared::PickGoods(QString(), QString(), QLatin1Char('M'));
    const QString id = picked.text("Material_ID");
    if (!id.isEmpty())
        TMVarsGrid::LocateGridRow(id, Grid(which), kGoodsCol);
}

void TRecRecipe_F::InsertRow(RecGrid which, bool before)
{
    // Tested here because the insert menu can also be opened by the keyboard, without a press on
    // the button.
    if (!usable(RowButtonsOf(which).insert))
        return;
    QTableWidget* g = Grid(which);
    // showTotals() writes the fixed fees by position into rows 1 to 3, so a row pushed in between
    // them would be overwritten. The refusal depends on the row, on the side and on whether those
    // fees are used.
    if (which == RecGrid::Fee && refused(FeeRowInsertRefusal(g->currentRow(), before, paraY(SysPara.ReciNotGHFee))))
        return;
    if (before)
        TMVarsGrid::InsertGridRow(g);
    else
        TMVarsGrid::InsertGridRowBelow(g);
    if (which == RecGrid::Chinese)
        applyCellLook(1);
}

// An empty text means that the action is allowed. Otherwise the text is shown here, so the caller
// has only to return.
bool TRecRecipe_F::refused(const QString& refusal)
{
    if (refusal.isEmpty())
        return false;
    TMVarsMsg::ShowWarning(refusal);
    return true;
}

void TRecRecipe_F::DeleteRow(RecGrid which)
{
    if (!usable(RowButtonsOf(which).del))
        return;
    QTableWidget* g = Grid(which);
    const int row = g->currentRow();
    if (row < 1)
        return;
    if (which == RecGrid::Fee && refused(FeeRowDeleteRefusal(row)))
        return;
    // A number in column 1 of a reopened record marks a stored line, which goes through
    // AskDeleteStoredLine(); the grid row follows only if that succeeds. It gets the index in the
    // draft, so grid row 4 is passed as 3. A new line needs no more than the grid's own question.
    if (Mode == u'E' && !cellText(which, 1, row).trimmed().isEmpty()) {
        RecRecipeDraft d = Draft();
        if (!AskDeleteStoredLine(d, which, row - 1))
            return;
        TMVarsGrid::DeleteGridRow(g);
    } else if (!TMVarsGrid::AskDeleteGridRow(g)) {
        return;
    }
    // The deleted line's amount is still in the sums, and the fixed fee rows may depend on them,
    // so both prescriptions are calculated again.
    RecalcTotals();
}

// ---- pickers and look-ups ----

void TRecRecipe_F::fillGoodsRow(RecGrid which, int row, const PickedGoods& goods, bool fixedDose)
{
    // The line is taken from a fresh draft, filled and written back alone. Grid row 5 is index 4,
    // and its row field still says 5, so it returns to the same place. The row must exist in the
    // grid and be at least 1. The draft is out of date after the write, so the recalculation reads
    // the window again.
    RecRecipeDraft d = Draft();
    const RecipeCalcOptions opt = RecipeCalcOptions::fromSysPara();
    if (which == RecGrid::Chinese) {
        FillCnLine(d.cn[row - 1], goods, d, opt, fixedDose);
        ShowCnLines({d.cn[row - 1]});
        RecalcChineseTotals();
    } else if (which == RecGrid::Western) {
        FillWestLine(d.west[row - 1], goods, opt, fixedDose);
        ShowWestLines({d.west[row - 1]});
        RecalcWesternTotals();
    } else {
        FillFeeLine(d.fee[row - 1], goods);
        ShowFeeLines({d.fee[row - 1]});
        RecalcFeeTotal();
    }
}

PickedGoods TRecRecipe_F::goodsOf(const PickedRow& picked, bool withBar)
{
    PickedGoods g;
    // The bar number is wanted only for prescription goods; which column it comes from follows the
    // same parameter as the title of the scan column.
    if (withBar)
        g.Bar_No = picked.text(paraY(SysPara.SelfNoOnScan) ? "SelfDef_No" : "Bar_No");
    g.Material_ID = picked.text("Material_ID");
    g.Material_Name = picked.text("Material_Name");
    // Not every picker list has these two columns, so they are asked for before they are read; a
    // missing one leaves the field unset.
    if (picked.has(QStringLiteral("Material_Pattern")))
        g.Material_Pattern = picked.text("Material_Pattern");
    if (picked.has(QStringLiteral("MaterialUnit_Name")))
        g.MaterialUnit_Name = picked.text("MaterialUnit_Name");
    g.Retail_Price = picked.text("Retail_Price");
    g.Def_Num = DefNumOf(g.Material_ID);
    return g;
}

void TRecRecipe_F::PickGoodsFor(RecGrid which)
{
    if (browsing())
        return;
    QTableWidget* g = Grid(which);
    const int row = g->currentRow();
    const int col = g->currentColumn();
    // The goods number column is tested even when the cursor is on the name, so a line whose goods
    // may not be changed cannot be replaced by way of its name.
    if (row < 1 || (col != kGoodsCol && col != kNameCol) || !RecipeSelectable(which, kGoodsCol, row))
        return;
    const QString text = cellText(which, col, row);
    // A fee pick leaves out the three fixed items, which the arithmetic places by itself. For
    // prescriptions the filter starts empty and is narrowed to the Chinese or Western class only
    // when OnlyCnMedi is on.
    QString filter = kNoFixedFees;
    if (which != RecGrid::Fee) {
        filter.clear();
        if (paraY(SysPara.OnlyCnMedi))
            filter = which == RecGrid::Chinese ? QStringLiteral(" and MaterialBigType_Name like '中%' ")
                                               : QStringLiteral(" and MaterialBigType_Name like '西%' ");
    }
    const PickedRow picked = shared::PickGoods(text, filter, which == RecGrid::Fee ? QLatin1Char('F') : QLatin1Char('M'));
    if (!picked)
        return;
    fillGoodsRow(which, row, goodsOf(picked, which != RecGrid::Fee), false);
    // The cursor leaves the picked cell for the column where the entry goes on, which differs from
    // grid to grid.
    g->setCurrentCell(row, RecipeColumnAfterPick(which));
    if (!cellText(which, kGoodsCol, row).isEmpty())
        btnOK->setEnabled(true);
}

void TRecRecipe_F::NServiceClick()
{
    if (browsing())
        return;
    const RecGrid which = CurrentGrid();
    QTableWidget* g = Grid(which);
    const int row = g->currentRow();
    if (row < 1)
        return;
    // Services can go into any of the three grids, but in the fee grid not over a row that may not
    // be edited.
    if (which == RecGrid::Fee && refused(FeeRowEditRefusal(row)))
        return;
    const PickedRow picked = shared::PickGoods(QString(), kNoFixedFees, QLatin1Char('F'));
    if (!picked)
        return;
    // Taken without a bar number and with fixedDose true, like goods chosen by class.
    fillGoodsRow(which, row, goodsOf(picked, false), true);
    g->setCurrentCell(row, RecipeColumnAfterPick(which));
    btnOK->setEnabled(true);
}

void TRecRecipe_F::PickBatchPrice(RecGrid which)
{
    // A fee line is not taken from stock, so there is no batch to choose a price from.
    if (browsing() || which == RecGrid::Fee)
        return;
    QTableWidget* g = Grid(which);
    const int row = g->currentRow();
    const QString id = cellText(which, kGoodsCol, row).trimmed();
    if (row < 1 || id.isEmpty())
        return;
    // The list is limited to the goods of this line. The number becomes part of a condition text
    // and is therefore quoted.
    const PickedRow picked =
        shared::PickStockBatch(QString(), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QStringLiteral(" "));
    if (!picked)
        return;
    const int price = which == RecGrid::Chinese ? int(cncol::Price) : int(westcol::Price);
    setCellText(which, price, row, picked.text("Pre_RetailPrice"));
    g->setCurrentCell(row, which == RecGrid::Chinese ? int(cncol::Remark) : int(westcol::Remark));
    // The new price changes the amount of the line, and with it the sums, so the totals follow at
    // once.
    RecalcTotals();
}

void TRecRecipe_F::ScanLookup(RecGrid which, int row)
{
    const QString key = cellText(which, kScanCol, row).trimmed();
    if (!paraY(SysPara.ScanBar) || key.isEmpty())
        return;
    const QVariantMap m = shared::ReadRecord(ScanLookupSql(paraY(SysPara.SelfNoOnScan)), {key});
    // An unknown number is passed over without a message and the cursor stays. RecipeKeyUp() calls
    // this after each key, when the number is often only half typed.
    if (m.isEmpty())
        return;
    const auto f = [&m](const char* name) { return shared::RecordText(m, QString::fromLatin1(name)); };
    PickedGoods goods;
    // A fee line takes no bar number, so writing the line back empties the scan cell there.
    goods.Bar_No = which == RecGrid::Fee ? QString() : key;
    goods.Material_ID = f("Material_ID");
    goods.Material_Name = f("Material_Name");
    goods.Material_Pattern = f("Material_Pattern");
    goods.MaterialUnit_Name = f("MaterialUnit_Name");
    goods.Retail_Price = f("Retail_Price");
    goods.Def_Num = DefNumOf(goods.Material_ID);
    fillGoodsRow(which, row, goods, false);
    QTableWidget* g = Grid(which);
    // On the last row one more is added first, since the cursor is about to move below it. It
    // lands in the scan column, so the next code can be read in without touching the keyboard.
    if (row >= g->rowCount() - 1)
        g->setRowCount(g->rowCount() + 1);
    TMVarsGrid::NumberGridRows(g);
    g->setCurrentCell(row + 1, kScanCol);
    btnOK->setEnabled(true);
}

// ---- patient look-ups ----

void TRecRecipe_F::showPatient(const QVariantMap& m, bool card)
{
    const auto f = [&m](const char* name) { return shared::RecordText(m, QString::fromLatin1(name)); };
    eClient_Name->setText(f("Client_Name"));
    selectText(eSex, f("Sex"));
    // A type of 0 is shown as empty, which also clears the name box beside it.
    eCertifiType_ID->setText(TMVarsFormat::ZeroToEmpty(f("CertifiType_ID")));
    eIDcard->setText(f("IDcard"));
    eWork_Unit->setText(f("Client_Com"));
    // The mobile number stands in only when no telephone number is stored.
    eTel->setText(f("Tel").isEmpty() ? f("Mobile") : f("Tel"));
    ePost_Addr->setText(f("Post_Addr"));
    ePostNo->setText(f("PostNo"));
    eMetier_ID->setText(f("Metier_ID"));
    eEduDegree_ID->setText(f("EduDegree_ID"));
    // Needed only after a pick from the client table; on a look-up by card the box already holds
    // the number.
    if (card)
        eLeaguer_Card->setText(f("Leaguer_Card"));
    // Set last on purpose: in a new record, setting the name above has already put a generated
    // short code here, and the stored one has to win.
    eClient_Abbr->setText(f("C_Abbr"));
}

void TRecRecipe_F::eLeaguer_CardExit()
{
    const QString card = eLeaguer_Card->text().trimmed();
    if (card.isEmpty() || (Mode != u'A' && Mode != u'E'))
        return;
    // The unit is part of the condition, so a client of another unit with the same card number is
    // not found. When nothing is found, the boxes keep what was typed.
    const QVariantMap m = shared::ReadRecord(
        QStringLiteral("select Client_Name,C_Abbr,Tel,Post_Addr,PostNo,Mobile,Sex,CertifiType_ID,IDcard,Client_Com,"
                       "Metier_ID,EduDegree_ID from V_aClient where ComUnit_ID=? and Leaguer_Card=?"),
        {DBVar->CurComUnit_ID, card});
    if (!m.isEmpty())
        showPatient(m, false);
}

void TRecRecipe_F::btnFromClientClick()
{
    const PickedRow picked =
        shared::PickClientFull(QString(), QStringLiteral("  and ComUnit_ID=") + unitQuoted() + QStringLiteral(" "));
    if (picked) {
        QVariantMap m;
        // A column the picker does not deliver goes in as empty text, so showPatient() gets the
        // same set of fields from here as from the card look-up, plus the card number.
        for (const char* name : {"Client_Name", "Sex", "CertifiType_ID", "IDcard", "Client_Com", "Tel", "Mobile",
                                 "Post_Addr", "PostNo", "Metier_ID", "EduDegree_ID", "Leaguer_Card", "C_Abbr"})
            m.insert(QString::fromLatin1(name), picked.has(QString::fromLatin1(name)) ? picked.text(QString::fromLatin1(name)) : QString());
        showPatient(m, true);
        TMVarsForms::FocusNext(eClient_Name);
    }
    DBVar->SetFuncCaption(windowTitle());
}

void TRecRecipe_F::eClient_NameBtnClick()
{
    if (Mode != u'A')
        return;
    QChar action;
    // The choice made in the history window comes back in action; copyHistory() takes the lines
    // along only when it is 'A'.
    const QString no = hooks::clinic::PickRecRecipeHis(eClient_Name->text().trimmed(), action);
    if (!no.isEmpty())
        copyHistory(no, action);
    DBVar->SetFuncCaption(windowTitle());
}

void TRecRecipe_F::copyHistory(const QString& no, QChar action)
{
    RecRecipeDraft old;
    if (!clinic::LoadRecRecipe(no, old, RecipeCalcOptions::fromSysPara(), DBVar->CurComUnit_ID))
        return;
    // Cleared only after the old record has been read, so a failed load leaves the grids as they
    // were. They are emptied whether or not lines are copied afterwards.
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3})
        TMVarsGrid::ClearGrid(g);
    applyCellLook(1);
    showHeaderFrom(old, true);
    eAge->setText(TMVarsFormat::ZeroToEmpty(old.Age));
    // Follows showHeaderFrom(), which has just set the kind of visit of the old record: a patient
    // with an earlier record comes for a repeat visit.
    selectText(eIsFirst, QStringLiteral("复诊"));
    // Diagnosis and advice are taken over for either action. The record, prescription and fee
    // numbers and the date are not, so the new record keeps its own.
    eInit_Diag->setPlainText(old.Init_Diag);
    eDocSaid->setPlainText(old.DocSaid);
    ewInit_Diag->setPlainText(old.wInit_Diag);
    ewDocSaid->setPlainText(old.wDocSaid);
    if (action == u'A') {
        // Copies are new lines of the new record: no stored line numbers, no single-dose unit.
        for (RecCnLine& l : old.cn)
            l.List_No.clear(), l.row = 0;
        for (RecWestLine& l : old.west)
            l.List_No.clear(), l.DoNum_Unit.clear(), l.row = 0;
        for (RecFeeLine& l : old.fee)
            l.List_No.clear(), l.row = 0;
        // With row at 0 the lines are written one below the other from row 1, which closes gaps
        // the old record may have had. Rows left over stay blank from the clearing above.
        if (!old.cn.isEmpty())
            ShowCnLines(old.cn);
        if (!old.west.isEmpty())
            ShowWestLines(old.west);
        if (!old.fee.isEmpty())
            ShowFeeLines(old.fee);
        // The copied amounts are worked out again from the copied lines, which also puts the fixed
        // fees into their rows.
        RecalcWesternTotals();
        RecalcChineseTotals();
    }
    eClient_Name->setFocus();
}

// ---- templates ----

void TRecRecipe_F::LoadTemplateTree()
{
    // Case templates are kept by the medicine editions only.
    if (SysPara.EditionNo != u'1' && SysPara.EditionNo != u'3' && SysPara.EditionNo != u'5') {
        TreeView1->clear();
        return;
    }
    FillRecModalTree(TreeView1, DBVar->CurComUnit_ID);
}

void TRecRecipe_F::loadTemplate(QTreeWidgetItem* item)
{
    // A template (a node below a department) replaces all eleven texts, empty ones too, in any mode.
    QString objType, name;
    if (!RecModalNodeOf(item, objType, name))
        return;
    // A template that has been deleted since the tree was read is not found, and the texts on
    // screen stay.
    const std::optional<RecModal> m = FindRecModal(objType, name, DBVar->CurComUnit_ID);
    if (!m)
        return;
    for (int i = 0; i < RecTexts::kCount; ++i)
        Texts[i]->setPlainText(m->texts.at(i));
}

void TRecRecipe_F::btnSaveToModalClick()
{
    // The texts are taken as they stand on screen, saved or not. The tree is read again only when
    // a template was really stored.
    if (SaveTextsToRecModal(Draft().texts, this))
        LoadTemplateTree();
    DBVar->SetFuncCaption(windowTitle());
}

// ---- output ----

void TRecRecipe_F::btnPrintClick(QChar mode)
{
    // In mode A the box may already show the provisional number of the next record, so the one
    // last saved is printed. In the other modes it is the number shown. With neither, nothing
    // happens.
    const QString no = Mode == u'A' ? SavedRecMedi_No : eRecMedi_No->text().trimmed();
    if (no.trimmed().isEmpty())
        return;
    hooks::reports::OpenPrintDlg(QStringLiteral("处方"), QString(), no, QString(), mode);
}

void TRecRecipe_F::btnDireOutClick()
{
    QString no = eRecMedi_No->text().trimmed();
    QString cnNo = eRecipe_No->text().trimmed();
    QString westNo = ewRecipe_No->text().trimmed();
    // After a new record has been saved, the prescription numbers are formed from its number with
    // the prefixes PresetNew() uses: number 123 gives ZC123 and XC123. The boxes cannot be used
    // here, since NewSaved() refreshes only the record number.
    if (Mode == u'A' && !SavedRecMedi_No.isEmpty()) {
        no = SavedRecMedi_No;
        cnNo = QStringLiteral("ZC") + no;
        westNo = QStringLiteral("XC") + no;
    }
    QString sold;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aOutMemo where RecMedi_No=? and ComUnit_ID=?"),
                           {no, DBVar->CurComUnit_ID}, sold);
    // The count of sales-out documents for this record decides: 0 or an empty result goes on
    // without a question, while 1 or more needs a yes, as the goods would go out a second time.
    if (sold.trimmed() != QLatin1String("0") && !sold.trimmed().isEmpty()
        && TMVarsMsg::AskWarning(QStringLiteral("病历号 ") + no + QStringLiteral(" 已出过库，继续吗？")) != IDYES)
        return;
    if (!DBVar->HasRight(QStringLiteral("BD")))
        return;
    DBVar->OutKind = QLatin1Char('N');
    shared::OpenedWindow w = shared::OpenedWindow::create(QStringLiteral("TOutMemo_F"), QStringLiteral("OutMemoReci_F"), this);
    if (!w)
        return;
    w.call("SetupOutMemoGrid");
    w.hide(QStringLiteral("lRetireHint"));
    w.setField("OutMode", QStringLiteral("1"));
    for (const char* name : {"btnLoadRecHis", "NLoadFromIn", "NInforOutPrice", "NInforPact", "NInforHold", "NRegRecipe",
                             "NQryToStore", "btnBill", "btnQry", "btnAdd", "btnCancel", "pCharge"})
        w.hide(QString::fromLatin1(name));
    w.widget()->setWindowState(w.widget()->windowState() | Qt::WindowMaximized);
    w.widget()->setWindowTitle(QStringLiteral("处方直接销售出库"));
    // The button was hidden above, but its action is still needed: it starts a new document, and
    // only then can the prescription lines be loaded into it.
    w.press(QStringLiteral("btnAdd"));
    w.call("LoadPrescription", {no, cnNo, westNo});
    // The window is freed when it closes, so its outcome comes back through this shared flag. It
    // is cleared right before, or a true left from an earlier document would look like a save.
    DBVar->DocSaved = false;
    w.execAndFree();
    // After a saved document the button goes off, so the same record is not issued again by a
    // second press.
    if (DBVar->DocSaved)
        btnDireOut->setEnabled(false);
    DBVar->SetFuncCaption(windowTitle());
}

} // namespace clinic
