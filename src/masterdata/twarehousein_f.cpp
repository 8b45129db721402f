/*
 * Builds and runs the editor of one goods or service item over the aMaterial table. A single field
 * table drives the controls, and each control's name yields the column it is read from and
 * collected under. StartNew or LoadForEdit sets the mode in ch and fills the edits; textChanged
 * and editingFinished handlers then derive names, abbreviations and prices. On saving, Write
 * gathers the edits into a GoodsDraft, has it checked, shows the normalised values and stores it.
 * Written remembers part of a new item, and RestoreForNext uses that to start the next one.
 */
#include "masterdata/twarehousein_f.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/msghost.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/valuelists.h"

namespace masterdata {

namespace {

// How an edit takes its value. Decimal and Digits get a validator in build, Code gets a pick
// button and a panel for the code's name, ReadOnly is filled by calculation, and Text has no limit
// but its length.
enum class GoodsInput { Text, Decimal, Digits, Code, ReadOnly };

// One edit of the window. The control name does double duty: it is the key in m_edits and, without
// its first letter, the column used by LoadRecord and Draft, so renaming a control also changes
// which column it loads and saves.
struct GoodsField {
    const char* control;
    const char* caption;
    int length;
    GoodsInput input;
    bool onNotFW;  // on the panel of ordinary items
};

// Screen order; the labels take "l" + the name without its 'e'.
const QList<GoodsField>& goodsFields()
{
    using I = GoodsInput;
    // The order matters beyond the screen, because LoadRecord fills the edits in this sequence.
    // eM_Abbr has to follow eMaterial_Name and eGen_Abbr has to follow eGen_Name: setting a name
    // recomputes its abbreviation, and the stored abbreviation must be written after that.
    static const QList<GoodsField> rows{
        {"eMaterial_ID", "编号", 15, I::Digits, false},
        {"eMaterial_Name", "名称", 120, I::Text, false},
        {"eM_Abbr", "简码", 30, I::Text, false},
        {"eMaterial_BigType", "大类", 2, I::Code, false},
        {"eMidType_ID", "中类", 2, I::Code, false},
        {"eMaterial_TinyType", "小类", 2, I::Code, false},
        {"eSelfDef_No", "自设编号", 15, I::Text, false},
        {"eRetail_Price", "零售价", 15, I::Decimal, false},
        {"eMate_ScoreRate", "积分比率(元积1分)", 15, I::Decimal, false},
        {"eMate_ScoreFix", "固定积分", 15, I::Decimal, false},
        {"emFix_Per", "提成%", 15, I::Decimal, false},
        {"eMate_PrizeFix", "固定提成(元)", 15, I::Decimal, false},
        {"emRemark", "备注", 100, I::Text, false},
        {"eMediInsure_No", "医保药品编号", 50, I::Text, false},
        {"eSelfPay_Rate", "自付百分比", 15, I::Decimal, false},
        {"eCertValidDate", "注册证效期", 10, I::Text, false},
        {"eCreate_Addr", "产 地", 60, I::Text, true},
        {"eMaterial_Unit", "计量单位", 3, I::Code, true},
        {"eMaterial_Pattern", "规格型号", 60, I::Text, true},
        {"ePattern_Same", "可替代型号", 60, I::Text, true},
        {"eFirst_Price", "首批进价", 15, I::Decimal, true},
        {"eCost_Price", "进货价", 15, I::Decimal, true},
        {"eLowest_Amt", "最低售价", 15, I::Decimal, true},
        {"eRetailPrice_Per", "百分比(%)", 15, I::Decimal, true},
        {"eIn_Agio", "折扣(0-1)", 15, I::Decimal, true},
        {"eJob_Price", "批发价/会员价", 15, I::Decimal, true},
        {"eWork_Price", "折后进货价", 15, I::ReadOnly, true},
        {"eSellerLow_Price", "提成底价", 15, I::Decimal, true},
        {"eLowest_Num", "库存报警下限", 15, I::Decimal, true},
        {"eTop_Num", "库存报警上限", 15, I::Decimal, true},
        {"eColor_ID", "颜色", 3, I::Code, true},
        {"eM_Weight", "重量(kg)", 15, I::Decimal, true},
        {"eDef_Num", "默认出库数", 15, I::Decimal, true},
        {"eWare_No", "柜组/货位", 30, I::Text, true},
        {"eFactory_Code", "原厂编号", 50, I::Text, true},
        {"eBar_No", "条码号", 30, I::Text, true},
        {"eGen_Name", "通用名", 60, I::Text, true},
        {"eGen_Abbr", "通用名简码", 10, I::Text, true},
        {"eReagentType_ID", "剂型", 3, I::Code, true},
        {"eMid_Unit", "中单位", 6, I::Text, true},
        {"eMid_RetailPrice", "中单位售价", 15, I::Decimal, true},
        {"eTiny_Unit", "小单位", 6, I::Text, true},
        {"eTiny_RetailPrice", "小单位售价", 15, I::Decimal, true},
        {"ePack_Num", "小包装数量", 30, I::Decimal, true},
        {"eMidPack_Num", "中包装数量", 30, I::Digits, true},
        {"eMateKind_ID", "商品分类", 3, I::Code, true},
        {"eSelfDefKind_ID", "自设分类", 3, I::Code, true},
        {"eMediKind_ID", "药品分类", 3, I::Code, true},
        {"eValid_Year", "有效期(月)", 15, I::Digits, true},
    };
    return rows;
}

// Code edits and the panel that shows the code's name.
const QMap<QString, QString>& codeNames()
{
    // The panel names do not follow from the edit names by one rule (eMaterial_BigType gives
    // eMaterialBigType_Name, eColor_ID gives eColor_Name), hence a table. A field of the Code kind
    // needs an entry here, otherwise its panel gets an empty object name and lookupName cannot
    // find it.
    static const QMap<QString, QString> names{
        {"eMaterial_BigType", "eMaterialBigType_Name"}, {"eMidType_ID", "eMidType_Name"},
        {"eMaterial_TinyType", "eMaterialTinyType_Name"}, {"eMaterial_Unit", "eMaterialUnit_Name"},
        {"eColor_ID", "eColor_Name"}, {"eReagentType_ID", "eReagentType_Name"}, {"eMateKind_ID", "eMateKind_Name"},
        {"eSelfDefKind_ID", "eSelfDefKind_Name"}, {"eMediKind_ID", "eMediKind_Name"}};
    return names;
}

// Columns stored as text after a load (the rest are formatted).
const QStringList kAmountColumns{"Cost_Price", "Retail_Price", "Job_Price", "Lowest_Amt", "First_Price",
                                 "Mid_RetailPrice", "Tiny_RetailPrice", "Mate_ScoreRate", "Mate_ScoreFix",
                                 "Mate_PrizeFix", "SellerLow_Price", "SelfPay_Rate"};
// LoadRecord passes these through FormatNum and the amounts above through FormatAmtPlain. A
// numeric column missing from both lists appears in its edit just as the record holds it.
const QStringList kQuantityColumns{"Lowest_Num", "M_Weight", "mFix_Per", "Def_Num", "Top_Num", "Pack_Num",
                                   "MidPack_Num", "In_Agio", "Work_Price", "RetailPrice_Per"};

// Drops the leading letter, so "eBar_No" becomes "Bar_No". Written and RestoreForNext go the other
// way by putting an "e" before the column.
QString columnOf(const QString& control) { return control.mid(1); }


} // namespace

TWareHouseIn_F::TWareHouseIn_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TWareHouseIn_F"), QStringLiteral("aMaterial"), QStringLiteral("Material_ID")},
                    parent)
{
    // Has to come first: edit() finds controls in m_edits, which build fills, and the three calls
    // that follow hand those edits to the base class.
    build();
    setNameEdit(edit("eMaterial_Name"), nullptr);
    setKeyEdit(edit("eMaterial_ID"));
    setLastEdit(edit("emRemark"));
    FormCreate();
    // No idle, new, modify, delete or cancel of the family: the opener chooses the mode.
    for (QWidget* w : {static_cast<QWidget*>(btnAdd), static_cast<QWidget*>(btnModify), static_cast<QWidget*>(btnDel),
                       static_cast<QWidget*>(btnCancel), static_cast<QWidget*>(btnQry), static_cast<QWidget*>(pOprHint)})
        if (w)
            w->hide();
    setWindowFlags(Qt::Dialog);
    setFixedSize(788, 448);
    // Runs after the controls exist, since it finds them by object name and silently passes over a
    // name it cannot find.
    ApplyOptions();
}

// Creates the controls from goodsFields, then the lists, boxes and buttons, and connects the
// handlers. All connections are made after the initial values are set, so creating the controls
// triggers no lookup or calculation.
void TWareHouseIn_F::build()
{
    auto* outer = new QVBoxLayout;
    lHint = new QLabel(pBack);
    lHint->setObjectName(QStringLiteral("lHint"));
    lHint->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(lHint, -1);
    // The options are tried in this order and the first one that is on decides the hint, so with
    // several on, only one formula is shown. CalcWorkPrice likewise prefers the retail price as
    // its base when ViewInAgio is on.
    if (OptionOn(SysPara.PerRetailPrice))
        lHint->setText(QStringLiteral("零售价＝进货价×(1+百分比)"));
    else if (OptionOn(SysPara.ViewInAgio))
        lHint->setText(QStringLiteral("折后进货价＝零售价×折扣"));
    else if (OptionOn(SysPara.InIsJobAgio))
        lHint->setText(QStringLiteral("折后进货价＝批发价×折扣"));
    outer->addWidget(lHint);

    auto* top = new QWidget(pBack);
    auto* topGrid = new QGridLayout(top);
    pNot_FW = new QWidget(pBack);
    pNot_FW->setObjectName(QStringLiteral("pNot_FW"));
    auto* notFwRow = new QHBoxLayout(pNot_FW);
    QGridLayout* cols[2] = {new QGridLayout, new QGridLayout};
    notFwRow->addLayout(cols[0]);
    notFwRow->addLayout(cols[1]);
    outer->addWidget(top);
    outer->addWidget(pNot_FW);
    backGrid()->addLayout(outer, 0, 0);

    FormBuilder topB(top, topGrid);
    FormBuilder leftB(pNot_FW, cols[0]), rightB(pNot_FW, cols[1]);
    int notFwCount = 0;
    // The first 17 fields of the ordinary panel go to the left column and the rest to the right.
    // The table has 33 of them, so the left ends with eDef_Num and the right starts with eWare_No;
    // a field inserted earlier pushes eDef_Num across.
    const int half = 17;
    for (const GoodsField& f : goodsFields()) {
        // The counter advances only for fields of the ordinary panel, because the conditional
        // never evaluates it for a field of the top grid.
        FormBuilder& b = !f.onNotFW ? topB : (notFwCount++ < half ? leftB : rightB);
        QString caption = QString::fromUtf8(f.caption);
        if (QLatin1String(f.control) == QLatin1String("eMaterial_ID"))
            caption = GoodsWord() + QStringLiteral("号");
        else if (QLatin1String(f.control) == QLatin1String("eMaterial_Name"))
            caption = GoodsWord() + QStringLiteral("名称");
        else if (QLatin1String(f.control) == QLatin1String("eCreate_Addr"))
            caption = SysPara.OriginTitle;
        QLineEdit* e = b.lineEdit(f.control, caption, 0, f.length);
        m_edits.insert(QString::fromLatin1(f.control), e);
        switch (f.input) {
        case GoodsInput::Decimal:
            // Accepts digits with thousands commas and one decimal point, such as "1,234.50", and
            // also an empty edit, but no sign, so a negative number cannot be typed. A validator
            // restrains typing only; values put in by setText are not held to it.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*\\.?[0-9]*")), e));
            break;
        case GoodsInput::Digits:
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            break;
        case GoodsInput::ReadOnly: e->setReadOnly(true); break;
        case GoodsInput::Code: {
            // The button is later found under the edit's name plus "Btn", both when the pickers
            // are connected and when ApplyOptions hides a field together with its button.
            b.pickButton(e);
            auto* name = new QLabel(e->parentWidget());
            name->setObjectName(codeNames().value(QString::fromLatin1(f.control)));
            SetControlTag(name, -1);
            // Column 2 of the row just filled, hence the row number less one.
            b.grid()->addWidget(name, b.row() - 1, 2);
            break;
        }
        case GoodsInput::Text: break;
        }
    }
    // textEdited fires for typing and not for setText, so writing the upper-case text back does
    // not call the handler again.
    for (const char* upper : {"eM_Abbr", "eGen_Abbr"})
        connect(edit(QLatin1String(upper)), &QLineEdit::textEdited, this,
                [e = edit(QLatin1String(upper))](const QString& t) { e->setText(t.toUpper()); });
    // Category codes are not typed. They arrive through the pickers or setText, which works on a
    // read-only edit and still emits textChanged, so the names and lower levels keep following.
    for (const char* ro : {"eMaterial_BigType", "eMidType_ID", "eMaterial_TinyType"})
        edit(QLatin1String(ro))->setReadOnly(true);

    // The lists and boxes.
    auto combo = [](FormBuilder& b, const char* name, const QString& caption, const QStringList& items, bool editable) {
        // Adding the label opens a new grid row, so the box goes to rowCount() - 1 to land beside
        // it. The label is named "l" plus the name without its first letter, the form ApplyOptions
        // looks for when it hides a field with its label.
        auto* c = b.make<QComboBox>(name);
        c->addItems(items);
        c->setEditable(editable);
        auto* l = b.label((QStringLiteral("l") + QString::fromLatin1(name).mid(1)).toLatin1().constData(), caption);
        b.grid()->addWidget(l, b.grid()->rowCount(), 0);
        b.grid()->addWidget(c, b.grid()->rowCount() - 1, 1);
        return c;
    };
    eIsAgentSale = combo(rightB, "eIsAgentSale", QStringLiteral("是否代销"), {QStringLiteral("否"), QStringLiteral("是")}, false);
    eReg_Mark = combo(rightB, "eReg_Mark", QStringLiteral("注册商标"),
                      {QStringLiteral("有"), QStringLiteral("文字"), QStringLiteral("图案")}, true);
    eAuthorize_No = combo(rightB, "eAuthorize_No", QStringLiteral("批准文号"), {}, true);
    eSelfPay_Type = combo(topB, "eSelfPay_Type", QStringLiteral("医保自付类别"),
                          {QStringLiteral("无自付"), QStringLiteral("有自付"), QStringLiteral("全自付")}, false);
    // Adding the items selected the first one. Clearing the selection makes "not chosen" distinct
    // from 无自付 and lets a later choice of 无自付 count as a change that sets the rate to 0.
    eSelfPay_Type->setCurrentIndex(-1);
    cbIsODC = rightB.checkBox("cbIsODC", QStringLiteral("是OTC"));
    rightB.grid()->addWidget(cbIsODC, rightB.grid()->rowCount(), 1);

    auto* buttons = new QWidget(pBack);
    auto* buttonRow = new QHBoxLayout(buttons);
    FormBuilder bb(buttons);
    btnAddBig = bb.button("btnAddBig", QStringLiteral("新建大类&B"));
    btnMidType = bb.button("btnMidType", QStringLiteral("新建中类&M"));
    btnAddSmall = bb.button("btnAddSmall", QStringLiteral("新建小类&L"));
    btnHelp = bb.button("btnHelp", QStringLiteral("帮助&H"));
    cbPriorNameOnNew = bb.checkBox("cbPriorNameOnNew", QStringLiteral("自动回带上条记录的名称"), -1);
    cbPriorNameOnNew->hide();
    modifiedWatch().ignore(cbPriorNameOnNew);  // an option of the window, not of the goods item
    for (QWidget* w : {static_cast<QWidget*>(btnAddBig), static_cast<QWidget*>(btnMidType),
                       static_cast<QWidget*>(btnAddSmall), static_cast<QWidget*>(btnHelp),
                       static_cast<QWidget*>(cbPriorNameOnNew)}) {
        SetControlTag(w, -1);
        buttonRow->addWidget(w);
    }
    outer->addWidget(buttons);

    // Category names follow the codes; a new big category empties the lower levels.
    connect(edit("eMaterial_BigType"), &QLineEdit::textChanged, this, [this](const QString& code) {
        lookupName("eMaterial_BigType", "eMaterialBigType_Name",
                   QStringLiteral("select MaterialBigType_Name from cMaterialBigType where MaterialBigType_ID=?"), {code});
        // Without the middle level the middle code is a fixed "-" rather than blank. Emptying the
        // small category also ensures that picking the same small code under another big category
        // is a change, so its name is looked up again for the new parent.
        setText("eMidType_ID", OptionOn(SysPara.FourDir) ? QString() : QStringLiteral("-"));
        setText("eMaterial_TinyType", QString());
    });
    connect(edit("eMidType_ID"), &QLineEdit::textChanged, this, [this](const QString& code) {
        lookupName("eMidType_ID", "eMidType_Name",
                   QStringLiteral("select MidType_Name from cMidType where MaterialBigType_ID=? and MidType_ID=?"),
                   {text("eMaterial_BigType"), code});
    });
    connect(edit("eMaterial_TinyType"), &QLineEdit::textChanged, this, [this](const QString& code) {
        // A small category is identified by big, middle and small codes when the middle level is
        // in use, and by big and small alone otherwise. The bound values must match the
        // placeholders in number and order.
        if (OptionOn(SysPara.FourDir))
            lookupName("eMaterial_TinyType", "eMaterialTinyType_Name",
                       QStringLiteral("select MaterialTinyType_Name from cMaterialTinyType where MaterialBigType_ID=? "
                                      "and MidType_ID=? and MaterialTinyType_ID=?"),
                       {text("eMaterial_BigType"), text("eMidType_ID"), code});
        else
            lookupName("eMaterial_TinyType", "eMaterialTinyType_Name",
                       QStringLiteral("select MaterialTinyType_Name from cMaterialTinyType where MaterialBigType_ID=? "
                                      "and MaterialTinyType_ID=?"),
                       {text("eMaterial_BigType"), code});
    });
    struct CodeLookup {
        const char* edit;
        const char* table;
        const char* key;
        const char* name;
    };
    static const CodeLookup lookups[] = {
        {"eMaterial_Unit", "cMaterialUnit", "MaterialUnit_ID", "MaterialUnit_Name"},
        {"eColor_ID", "cColor", "Color_ID", "Color_Name"},
        {"eReagentType_ID", "cReagentType", "ReagentType_ID", "ReagentType_Name"},
        {"eMateKind_ID", "cMateKind", "MateKind_ID", "MateKind_Name"},
        {"eSelfDefKind_ID", "cSelfDefKind", "SelfDefKind_ID", "SelfDefKind_Name"},
        {"eMediKind_ID", "cMediKind", "MediKind_ID", "MediKind_Name"},
    };
    // The lookup entry is captured by value because the handler outlives the loop; its pointers
    // refer to string literals and stay valid. The key is cast to text so that a typed code can be
    // compared with it whatever type the key column has.
    for (const CodeLookup& l : lookups) {
        const QString e = QString::fromLatin1(l.edit);
        connect(edit(e), &QLineEdit::textChanged, this, [this, l, e](const QString& code) {
            lookupName(e, codeNames().value(e),
                       QStringLiteral("select ") + QLatin1String(l.name) + QStringLiteral(" from ") + QLatin1String(l.table)
                           + QStringLiteral(" where cast(") + QLatin1String(l.key) + QStringLiteral(" as varchar(20))=?"),
                       {code.trimmed()});
        });
    }
    // Each change of the name replaces the abbreviation, including one typed by hand. Code that
    // sets both must therefore set the name first and the abbreviation second, as LoadRecord and
    // RestoreForNext do.
    connect(edit("eMaterial_Name"), &QLineEdit::textChanged, this,
            [this](const QString& name) { setText("eM_Abbr", TMVarsPinyin::PinyinCodeN(name, 30)); });
    connect(edit("eGen_Name"), &QLineEdit::textChanged, this,
            [this](const QString& name) { setText("eGen_Abbr", TMVarsPinyin::PinyinCode8(name)); });
    // The type governs the rate: 全自付 fixes it at 100, 无自付 fixes it at 0, and only 有自付 leaves it
    // open for typing. With no type chosen the rate keeps its value but is read-only.
    connect(eSelfPay_Type, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        QLineEdit* rate = edit("eSelfPay_Rate");
        if (t == QStringLiteral("全自付"))
            rate->setText(QStringLiteral("100"));
        else if (t == QStringLiteral("无自付"))
            rate->setText(QStringLiteral("0"));
        rate->setReadOnly(t != QStringLiteral("有自付"));
    });
    // For a new item a blank lowest price starts out as the cost price; in edit mode a blank one
    // is left blank. The retail price is recalculated in both modes, provided the percentage field
    // is in use.
    connect(edit("eCost_Price"), &QLineEdit::editingFinished, this, [this] {
        if (ch == QLatin1Char('A') && text("eLowest_Amt").isEmpty())
            setText("eLowest_Amt", text("eCost_Price"));
        CalcRetailByPercent();
    });
    // setText does not emit editingFinished, so a cost price filled in here does not run the
    // handler of the cost edit.
    connect(edit("eFirst_Price"), &QLineEdit::editingFinished, this, [this] {
        if (ch == QLatin1Char('A') && text("eCost_Price").isEmpty())
            setText("eCost_Price", text("eFirst_Price"));
    });
    connect(edit("eRetailPrice_Per"), &QLineEdit::editingFinished, this, [this] { CalcRetailByPercent(); });
    // Only the price the work price is based on triggers its calculation: this one under
    // ViewInAgio, the job price below under InIsJobAgio.
    connect(edit("eRetail_Price"), &QLineEdit::editingFinished, this, [this] {
        if (OptionOn(SysPara.ViewInAgio))
            CalcWorkPrice();
    });
    connect(edit("eJob_Price"), &QLineEdit::editingFinished, this, [this] {
        if (OptionOn(SysPara.InIsJobAgio))
            CalcWorkPrice();
    });
    connect(edit("eIn_Agio"), &QLineEdit::editingFinished, this, [this] {
        if (TMVarsFormat::SafeStrToFloat(text("eCost_Price")) == 0)
            setText("eCost_Price", text("eWork_Price"));
        CalcWorkPrice();
    });
    connect(cbPriorNameOnNew, &QCheckBox::clicked, this, [this] {
        if (ch == QLatin1Char('A') && cbPriorNameOnNew->isChecked() && text("eMaterial_Name").isEmpty())
            setText("eMaterial_Name", m_remembered.value(QStringLiteral("Material_Name")));
    });

    // Pickers.
    auto button = [this](const char* editName) { return findChild<QToolButton*>(QLatin1String(editName) + QStringLiteral("Btn")); };
    connect(button("eMaterial_BigType"), &QToolButton::clicked, this, [this] {
        // Big category FW holds the service items (see SetupServiceLayout), so it is left out of
        // the choice and an ordinary item cannot be moved into it by picking.
        pick("eMaterial_BigType", [this] { return shared::PickBigType(text("eMaterial_BigType"), QStringLiteral(" and MaterialBigType_ID<>'FW' ")); }, "MaterialBigType_ID");
    });
    connect(button("eMidType_ID"), &QToolButton::clicked, this, [this] {
        if (text("eMaterial_BigType").isEmpty()) {
            TMVarsMsg::ShowWarning(QStringLiteral("请先选择大类"));
            TMVarsForms::SetFocusSelect(edit("eMaterial_BigType"), true);
            return;
        }
        pick("eMidType_ID", [this] {
            return shared::PickMidTypeOf(text("eMaterial_BigType"), text("eMidType_ID"));
        }, "MidType_ID");
    });
    connect(button("eMaterial_TinyType"), &QToolButton::clicked, this, [this] {
        if (text("eMaterial_BigType").isEmpty()) {
            TMVarsMsg::ShowWarning(QStringLiteral("请先选择大类"));
            return;
        }
        // The small categories offered are limited to the chosen big category, and to the chosen
        // middle one when that level is in use, which is why both must be filled in before the
        // list opens. The codes are quoted because they become part of the SQL text.
        QString filter = QStringLiteral(" and MaterialBigType_ID = ") + SQLLang.Quote(text("eMaterial_BigType")) + QLatin1Char(' ');
        if (OptionOn(SysPara.FourDir)) {
            if (text("eMidType_ID").isEmpty()) {
                TMVarsMsg::ShowWarning(QStringLiteral("请先选择中类"));
                return;
            }
            filter += QStringLiteral(" and MidType_ID = ") + SQLLang.Quote(text("eMidType_ID")) + QLatin1Char(' ');
        }
        pick("eMaterial_TinyType", [this, filter] { return shared::PickTinyType(text("eMaterial_TinyType"), filter); }, "MaterialTinyType_ID");
    });
    connect(button("eMaterial_Unit"), &QToolButton::clicked, this,
            [this] { pick("eMaterial_Unit", [this] { return shared::PickCodeTable(text("eMaterial_Unit"), QStringLiteral("cMaterialUnit")); }, "MaterialUnit_ID"); });
    connect(button("eColor_ID"), &QToolButton::clicked, this,
            [this] { pick("eColor_ID", [this] { return shared::PickColor(text("eColor_ID")); }, "Color_ID"); });
    connect(button("eReagentType_ID"), &QToolButton::clicked, this,
            [this] { pick("eReagentType_ID", [this] { return shared::PickReagentType(text("eReagentType_ID"), QString()); }, "ReagentType_ID"); });
    connect(button("eMateKind_ID"), &QToolButton::clicked, this,
            [this] { pick("eMateKind_ID", [this] { return shared::PickMateKind(text("eMateKind_ID"), QString()); }, "MateKind_ID"); });
    connect(button("eSelfDefKind_ID"), &QToolButton::clicked, this,
            [this] { pick("eSelfDefKind_ID", [this] { return shared::PickSelfDefKind(text("eSelfDefKind_ID"), QString()); }, "SelfDefKind_ID"); });
    connect(button("eMediKind_ID"), &QToolButton::clicked, this,
            [this] { pick("eMediKind_ID", [this] { return shared::PickMediKind(text("eMediKind_ID"), QString()); }, "MediKind_ID"); });

    // Shared by the two buttons that edit lower category levels, since both need a parent. It
    // tells a table with no big category at all apart from one where none is chosen yet, because
    // the user has to do something different in each case.
    auto categoryCheck = [this]() {
        QString n;
        TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from cMaterialBigType"), n);
        if (n == QLatin1String("0")) {
            TMVarsMsg::ShowInfo(QStringLiteral("请先新建大类！"));
            return false;
        }
        if (text("eMaterial_BigType").isEmpty()) {
            TMVarsMsg::ShowInfo(QStringLiteral("请先选择一个大类！"));
            TMVarsForms::SetFocusSelect(edit("eMaterial_BigType"), true);
            return false;
        }
        return true;
    };
    connect(btnAddBig, &QPushButton::clicked, this, [] { shared::EditBigTypeCodes(); });
    connect(btnMidType, &QPushButton::clicked, this, [this, categoryCheck] {
        if (categoryCheck())
            shared::EditMidTypeCodes(text("eMaterial_BigType"));
    });
    connect(btnAddSmall, &QPushButton::clicked, this, [this, categoryCheck] {
        if (categoryCheck())
            shared::EditTinyTypeCodes(text("eMaterial_BigType"), text("eMidType_ID"));
    });
    connect(btnHelp, &QPushButton::clicked, this, [] {
        const QString g = GoodsWord();
        TMVarsMsg::ShowHelp(QStringLiteral("拆零管理：\r\n入库拆零：计量单位必须等于小单位，即以小单位来核算。\r\n出库拆零：计量单位必须等于中单位，即以中单位来核算。\r\n同一")
                            + g + QStringLiteral("只能用一种方式核算，要么小单位，要么中单位。\r\n系统默认是小单位核算，即入库拆零。\r\n中包装数量：指大单位包含多少个中单位，如：1箱包含多少盒\r\n小包装数量：指中单位包含多少个小单位，如：1盒包含多少支\r\n"));
    });
}

// Gives null for a name that is not in goodsFields. text and setText allow for that with an empty
// result or no action, while code that uses the pointer directly relies on the name being in the
// table.
QLineEdit* TWareHouseIn_F::edit(const QString& name) const { return m_edits.value(name); }

QString TWareHouseIn_F::text(const QString& name) const
{
    QLineEdit* e = edit(name);
    return e ? e->text() : QString();
}

void TWareHouseIn_F::setText(const QString& name, const QString& value)
{
    if (QLineEdit* e = edit(name))
        e->setText(value);
}

// Shows the name belonging to a code. A blank code clears the panel without asking the database,
// so emptying a code edit never leaves the old name standing. The panel's text matters beyond
// display, because Draft reads several names from it.
void TWareHouseIn_F::lookupName(const QString& codeEdit, const QString& nameLabel, const QString& sql,
                                const QVariantList& values)
{
    auto* label = findChild<QLabel*>(nameLabel);
    if (!label)
        return;
    QString name;
    if (!text(codeEdit).trimmed().isEmpty())
        TMVarsSql::GetSqlValue(sql, values, name);
    label->setText(name.trimmed());
}

// Common path of the pick buttons. The shared result fields are emptied before the picker opens,
// so nothing from an earlier pick can be mistaken for this one. A cancelled pick, or one whose
// wanted field is blank, leaves the edit as it was.
void TWareHouseIn_F::pick(const QString& editName, const std::function<PickedRow()>& picker, const char* field)
{
    CodeResult.crFields.clear();
    const PickedRow picked = picker();
    if (!picked || picked.text(QLatin1String(field)).isEmpty())
        return;
    PutPicked(edit(editName), picked.text(QLatin1String(field)));
}

// Shows or hides each field with its label and pick button according to the system options and the
// operator's rights. The result is also read as data: the price calculations and Draft ask
// isHidden() to learn whether a field is in use. It is meant to run once, since a second run would
// append the approval prefixes again.
void TWareHouseIn_F::ApplyOptions()
{
    const QMap<QString, bool> shown = GoodsFieldVisibility(SysPara, CurOperator);
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        QWidget* w = findChild<QWidget*>(it.key());
        if (!w)
            continue;
        w->setVisible(it.value());
        if (auto* label = findChild<QWidget*>(QStringLiteral("l") + it.key().mid(1)))
            label->setVisible(it.value());
        if (auto* btn = findChild<QWidget*>(it.key() + QStringLiteral("Btn")))
            btn->setVisible(it.value());
    }
    if (SysPara.EditionNo == '5') {
        if (auto* l = findChild<QLabel*>(QStringLiteral("lGen_Name")))
            l->setText(QStringLiteral("商品名"));
        if (auto* l = findChild<QLabel*>(QStringLiteral("lGen_Abbr")))
            l->setText(QStringLiteral("商品简码"));
    }
    if (IsMedicineEdition(SysPara.EditionNo) || OptionOn(SysPara.ViewAuthorNo))
        eAuthorize_No->addItems({QStringLiteral("国药准字"), QStringLiteral("国食健字G"), QStringLiteral("国药管械(进)"),
                                 QStringLiteral("国药准字B"), QStringLiteral("国药准字H"), QStringLiteral("国药准字Z")});
}

// Shows or hides the means of changing the category. The middle level's button and picker also
// need the FourDir option, so asking for "shown" does not bring them up in a three-level setup.
void TWareHouseIn_F::categoryPickersShown(bool shown)
{
    for (const char* n : {"eMaterial_BigTypeBtn", "eMaterial_TinyTypeBtn", "btnAddBig", "btnAddSmall"})
        if (auto* w = findChild<QWidget*>(QLatin1String(n)))
            w->setVisible(shown);
    const bool mid = shown && OptionOn(SysPara.FourDir);
    for (const char* n : {"eMidType_IDBtn", "btnMidType"})
        if (auto* w = findChild<QWidget*>(QLatin1String(n)))
            w->setVisible(mid);
}

// Puts the window into new mode. The category codes have to be in their edits beforehand, because
// the number is proposed from them and the pickers are hidden here. Other fields are not cleared,
// which lets RestoreForNext fill them first and then call this.
void TWareHouseIn_F::StartNew()
{
    ch = QLatin1Char('A');
    TMVarsForms::EnableControls(this, false, 0);
    edit("eMaterial_ID")->setEnabled(true);
    edit("eMaterial_ID")->setReadOnly(false);
    btnOK->setEnabled(true);
    NewMaterialID();
    categoryPickersShown(false);
    // Comes last, since filling in the proposed number is itself a change and would otherwise make
    // an untouched window ask about saving when closed.
    setModified(false);
}

// Proposes a number from the category codes, for a new item only, so an existing item is never
// renumbered. An empty proposal leaves the edit alone and the user can type a number.
void TWareHouseIn_F::NewMaterialID()
{
    if (ch != QLatin1Char('A'))
        return;
    const QString id = ProposeMaterialID(text("eMaterial_BigType"), text("eMidType_ID"), text("eMaterial_TinyType"),
                                         OptionOn(SysPara.FourDir));
    if (!id.isEmpty())
        setText("eMaterial_ID", id);
}

// Reads the record by the number already standing in eMaterial_ID, so the caller sets that edit
// first.
void TWareHouseIn_F::LoadForEdit(const QString& mode)
{
    LoadForEdit(shared::ReadRecord(QStringLiteral(" select * from aMaterial where Material_ID=? "), {text("eMaterial_ID")}),
                mode);
}

void TWareHouseIn_F::LoadForEdit(const QVariantMap& record, const QString& mode)
{
    // Must precede LoadRecord, which does nothing while the mode is still 'A'.
    ch = QLatin1Char('E');
    key = text("eMaterial_ID");
    LoadRecord(record);
    // Only mode "E" runs the sweep over the controls and enables OK; with another mode they stay
    // in the state they had.
    if (mode == QLatin1String("E")) {
        TMVarsForms::EnableControls(this, false, 0);
        btnOK->setEnabled(true);
    }
    categoryPickersShown(true);
    // After the sweep, so that it has the last word: the number identifies the stored record and
    // is not editable here.
    edit("eMaterial_ID")->setEnabled(false);
    // Matches by prefix: "FW0012" is held back, "FW0112" is not.
    if (SysPara.EditionNo == '1' && text("eMaterial_ID").startsWith(QLatin1String("FW00"))) {
        // The service items the system itself uses keep their names (out of the mode's sweep).
        for (const char* n : {"eMaterial_Name", "eM_Abbr"}) {
            edit(QLatin1String(n))->setEnabled(false);
            SetControlTag(edit(QLatin1String(n)), -1);
        }
    }
    setModified(false);
}

// Fills the controls from a record. An empty record changes nothing, so whatever was on screen
// remains. Several handlers fire along the way, and the order of the steps makes the stored values
// overwrite what those handlers derive.
void TWareHouseIn_F::LoadRecord(const QVariantMap& record)
{
    if (ch == QLatin1Char('A') || record.isEmpty())
        return;
    m_loading = true;
    auto value = [&record](const QString& column) { return shared::RecordText(record, column); };
    // The categories first, in their order (a new big category empties the lower two).
    for (const char* c : {"Material_BigType", "MidType_ID", "Material_TinyType"})
        setText(QStringLiteral("e") + QLatin1String(c), value(QLatin1String(c)).trimmed());
    for (const GoodsField& f : goodsFields()) {
        const QString control = QString::fromLatin1(f.control);
        const QString column = columnOf(control);
        // The big and small categories were set above from trimmed text. Writing them again
        // untrimmed could count as a change and empty the lower levels. ReagentType_ID ends in
        // "_ID", so it is not skipped and loads with the rest.
        if (f.input == GoodsInput::Code && column.endsWith(QLatin1String("Type")))
            continue;
        // The middle category is already set, and the kind codes are looked up from their stored
        // names further down.
        if (control == QLatin1String("eMidType_ID") || control.endsWith(QLatin1String("Kind_ID")))
            continue;
        QString v = value(column);
        if (kAmountColumns.contains(column))
            v = TMVarsFormat::FormatAmtPlain(v);
        else if (kQuantityColumns.contains(column))
            v = TMVarsFormat::FormatNum(v);
        else if (column == QLatin1String("Color_ID") || column == QLatin1String("ReagentType_ID"))
            v = TMVarsFormat::ZeroToEmpty(v);
        else if (column == QLatin1String("Material_Name") || column == QLatin1String("M_Abbr"))
            v = v.trimmed();
        setText(control, v);
    }
    setText("eM_Abbr", value(QStringLiteral("M_Abbr")).trimmed());
    // Anything other than 是, blank included, is shown as 否.
    eIsAgentSale->setCurrentText(value(QStringLiteral("IsAgentSale")).trimmed() == QStringLiteral("是") ? QStringLiteral("是")
                                                                                                    : QStringLiteral("否"));
    eReg_Mark->setCurrentText(value(QStringLiteral("Reg_Mark")));
    eAuthorize_No->setCurrentText(value(QStringLiteral("Authorize_No")));
    // A value that is not in the list gives index -1, no selection. Selecting a type can set the
    // rate to 0 or 100, so the stored rate is written again after it.
    eSelfPay_Type->setCurrentIndex(eSelfPay_Type->findText(value(QStringLiteral("SelfPay_Type")).trimmed()));
    edit("eSelfPay_Rate")->setReadOnly(eSelfPay_Type->currentText() != QStringLiteral("有自付"));
    setText("eSelfPay_Rate", TMVarsFormat::FormatAmtPlain(value(QStringLiteral("SelfPay_Rate"))));
    cbIsODC->setChecked(value(QStringLiteral("IsODC")).trimmed() == QLatin1String("Y"));
    // The kinds are stored by name; their codes are looked up.
    struct Kind {
        const char* column;
        const char* edit;
        const char* table;
        const char* key;
        bool medicineOnly;
    };
    static const Kind kinds[] = {{"MateKind_Name", "eMateKind_ID", "cMateKind", "MateKind_ID", false},
                                 {"SelfDefKind_Name", "eSelfDefKind_ID", "cSelfDefKind", "SelfDefKind_ID", false},
                                 {"MediKind_Name", "eMediKind_ID", "cMediKind", "MediKind_ID", true}};
    for (const Kind& k : kinds) {
        const QString name = value(QLatin1String(k.column));
        QString code;
        if (!name.isEmpty() && (!k.medicineOnly || IsMedicineEdition(SysPara.EditionNo)))
            TMVarsSql::GetSqlValue(QStringLiteral("select ") + QLatin1String(k.key) + QStringLiteral(" from ") + QLatin1String(k.table)
                                       + QStringLiteral(" where ") + QLatin1String(k.column) + QStringLiteral("=?"),
                                   {name}, code);
        setText(QLatin1String(k.edit), code.trimmed());
        // Set after the code, because a changed code makes its handler rewrite the panel. The
        // stored name thus stays visible even when no code was found or the lookup was passed
        // over, and since Draft takes the kind names from these panels, it is carried into the
        // next save.
        if (auto* l = findChild<QLabel*>(codeNames().value(QLatin1String(k.edit))))
            l->setText(name);
    }
    m_loading = false;
}

// Turns the window into the service item form when the big category is FW in either case, so that
// edit must be filled before the call. The height drops by 200 from its current value, 448 to 248
// the first time, so a second call would shrink the window again.
void TWareHouseIn_F::SetupServiceLayout()
{
    if (text("eMaterial_BigType").trimmed().toUpper() != QLatin1String("FW"))
        return;
    m_service = true;
    btnHelp->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lMaterial_ID")))
        l->setText(QStringLiteral("服务编号"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("leMaterial_Name")))
        l->setText(QStringLiteral("服务名称"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lMaterial_Name")))
        l->setText(QStringLiteral("服务名称"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lRetail_Price")))
        l->setText(QStringLiteral("服务费"));
    // Hiding the panel does not mark the edits inside it as hidden themselves; isHidden() on them
    // still answers by the options. Draft therefore passes m_service along as a separate flag.
    pNot_FW->hide();
    categoryPickersShown(false);
    setFixedSize(width(), height() - 200);
}

// Recalculates the discounted purchase price. By the formulas in lHint, a base price of 50 with a
// discount of 0.8 gives 40. With the discount field hidden the price is left as loaded instead of
// being overwritten from a field nobody can see.
void TWareHouseIn_F::CalcWorkPrice()
{
    if (edit("eIn_Agio")->isHidden())
        return;
    setText("eWork_Price", TMVarsFormat::FormatNum(WorkPrice(TMVarsFormat::SafeStrToFloat(text("eRetail_Price")),
                                                             TMVarsFormat::SafeStrToFloat(text("eJob_Price")),
                                                             TMVarsFormat::SafeStrToFloat(text("eIn_Agio")), OptionOn(SysPara.ViewInAgio))));
}

// Derives the retail price from cost and percentage, overwriting what was there, and only when the
// percentage field is in use. The result is put in by setText, which does not emit
// editingFinished, so the calculations cannot trigger each other in a loop.
void TWareHouseIn_F::CalcRetailByPercent()
{
    if (edit("eRetailPrice_Per")->isHidden())
        return;
    setText("eRetail_Price", TMVarsFormat::FormatAmtPlain(RetailByPercent(TMVarsFormat::SafeStrToFloat(text("eCost_Price")),
                                                                          TMVarsFormat::SafeStrToFloat(text("eRetailPrice_Per")))));
}

// Snapshot of the window for checking and saving, free of widgets. The texts are taken raw under
// their column names, and the kinds, big and small categories and dosage form also contribute the
// name shown in their panels. The shown flags let the rules tell a field left blank from one that
// is not offered.
GoodsDraft TWareHouseIn_F::Draft() const
{
    GoodsDraft d;
    d.mode = ch;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        d.f[columnOf(it.key())] = it.value()->text();
    d.f[QStringLiteral("IsAgentSale")] = eIsAgentSale->currentText();
    d.f[QStringLiteral("Reg_Mark")] = eReg_Mark->currentText();
    d.f[QStringLiteral("Authorize_No")] = eAuthorize_No->currentText();
    d.f[QStringLiteral("SelfPay_Type")] = eSelfPay_Type->currentText();
    auto name = [this](const char* label) {
        auto* l = findChild<QLabel*>(QLatin1String(label));
        return l ? l->text() : QString();
    };
    d.f[QStringLiteral("MateKind_Name")] = name("eMateKind_Name");
    d.f[QStringLiteral("SelfDefKind_Name")] = name("eSelfDefKind_Name");
    d.f[QStringLiteral("MediKind_Name")] = name("eMediKind_Name");
    d.bigName = name("eMaterialBigType_Name");
    d.tinyName = name("eMaterialTinyType_Name");
    d.reagentName = name("eReagentType_Name");
    d.fourDir = OptionOn(SysPara.FourDir);
    d.serviceLayout = m_service;
    auto shown = [this](const char* e) { return !edit(QLatin1String(e))->isHidden(); };
    d.reagentShown = shown("eReagentType_ID");
    d.mediKindShown = shown("eMediKind_ID");
    d.lowestShown = shown("eLowest_Amt");
    d.agioShown = shown("eIn_Agio");
    d.barShown = shown("eBar_No");
    d.selfDefShown = shown("eSelfDef_No");
    d.odc = cbIsODC->isChecked();
    return d;
}

// The family's check hook is left empty; the rules run in Write through CheckGoodsDraft, which
// works on the draft rather than on the controls.
void TWareHouseIn_F::Checks(InputCheck&) {}

bool TWareHouseIn_F::PickRecord(QChar, QString&) { return false; }

void TWareHouseIn_F::PresetNew() { RestoreForNext(); }

// Both the check and the save answer with a control name: empty means success, anything else names
// the control that gets the focus. Modes other than 'A' and 'E' are turned down before anything is
// read.
bool TWareHouseIn_F::Write(QChar mode)
{
    if (mode != QLatin1Char('A') && mode != QLatin1Char('E'))
        return false;
    GoodsDraft d = Draft();
    const QString refusedAt = CheckGoodsDraft(d);
    if (refusedAt.isEmpty()) {
        // The normalised values back into their edits.
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
            if (d.f.contains(columnOf(it.key())))
                it.value()->setText(d.v(columnOf(it.key())));
        eIsAgentSale->setCurrentText(d.v(QStringLiteral("IsAgentSale")));
        const QString failedAt = SaveGoodsDraft(d);
        if (failedAt.isEmpty())
            return true;
        // "!" stands for a failure that belongs to no particular control, so the focus stays where
        // it is.
        if (failedAt != QLatin1String("!"))
            TMVarsForms::SetFocusSelect(findChild<QWidget*>(failedAt), true);
        return false;
    }
    TMVarsForms::SetFocusSelect(findChild<QWidget*>(refusedAt), true);
    return false;
}

// Follow-up to a save; a failed one leaves everything as it was. After a new item the values
// likely to repeat are remembered for the next one. Prices, bar code and item number are not among
// them, so they are not carried over by RestoreForNext.
void TWareHouseIn_F::Written(QChar mode, bool ok)
{
    if (!ok)
        return;
    DBVar->DocSaved = true;
    DBVar->SaveInputHis(edit("eCreate_Addr"));
    if (mode != QLatin1Char('A'))
        return;
    lHint->setText(QStringLiteral("连续新建"));
    m_remembered.clear();
    for (const char* c : {"Material_BigType", "MidType_ID", "Material_Name", "M_Abbr", "Material_TinyType",
                          "Material_Unit", "Lowest_Num", "Top_Num", "Material_Pattern", "Create_Addr"})
        m_remembered[QLatin1String(c)] = text(QStringLiteral("e") + QLatin1String(c));
}

// Prepares the next new item from what Written remembered. With nothing remembered it returns at
// once, without entering new mode.
void TWareHouseIn_F::RestoreForNext()
{
    if (m_remembered.isEmpty())
        return;
    auto put = [this](const char* column) {
        setText(QStringLiteral("e") + QLatin1String(column), m_remembered.value(QLatin1String(column)));
    };
    // The big category goes first because changing it resets the middle code and empties the small
    // one; the other order would lose both.
    put("Material_BigType");
    put("MidType_ID");
    if (cbPriorNameOnNew->isChecked() && !m_remembered.value(QStringLiteral("Material_Name")).isEmpty()) {
        // Name before abbreviation: setting the name generates an abbreviation, which the
        // remembered one then replaces.
        put("Material_Name");
        put("M_Abbr");
    }
    for (const char* c : {"Material_TinyType", "Material_Unit", "Lowest_Num", "Top_Num", "Material_Pattern", "Create_Addr"})
        put(c);
    if (IsMedicineEdition(SysPara.EditionNo))
        eAuthorize_No->setCurrentText(QStringLiteral("国药准字"));
    // Last of the filling steps, because the new number is proposed from the restored category
    // codes and the modified flag has to be cleared after the edits have changed.
    StartNew();
    edit("eMaterial_Name")->setFocus();
}

// Asks about saving only if something changed and OK is available, so a window opened just for
// viewing closes without a question. Answering no closes and drops the changes. Answering yes runs
// the normal OK path and refuses this close request, so a failed check leaves the window open with
// the entries intact.
bool TWareHouseIn_F::FormCloseQuery()
{
    if (!btnOK->isEnabled() || btnOK->isHidden() || !isModified())
        return true;
    if (TMVarsMsg::AskYesNo(QStringLiteral("数据尚未保存，要保存吗？")) != IDYES)
        return true;
    btnOKClick();
    return false;
}

void TWareHouseIn_F::closeEvent(QCloseEvent* event)
{
    TRecordEditor::closeEvent(event);
    // The base class decides first whether the window may close. After a refusal it stays in use,
    // so the option is not written and EndBusy is not called.
    if (event->isAccepted()) {
        DBVar->WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("PriorNameOnNew"),
                          cbPriorNameOnNew->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        DBVar->EndBusy();
    }
}

} // namespace masterdata
