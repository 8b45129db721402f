/*
 * Lets the user tick the tables to export, checks the input and passes an ExportRequest to
 * ExportExchange. boxRows lists the check boxes; the constructor turns each row into a box named
 * "cb" plus its table, and the other methods find boxes by that name. ExportKind and the state of
 * the code page decide, through Kind(), which page must have a tick and how the file is named.
 * Ticked and hidden are separate states of a box, and a box enters the request's table set when it
 * is ticked and not hidden.
 */
#include "admin/texportdata_f.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "admin/commands.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/partnerpickers.h"

namespace admin {
namespace {

// Condition under which a box is shown, resolved by isShown. A box with Never still exists in the
// window: code can find, tick and read it, as btnExportFileClick does with cbDownPower.
enum class Shown { Always, FourDir, Medicine, Repair, BizType, Traffic, Hold, Receipt, Pact, Never };

// One check box. page is the object name of the group box that holds it, and name is "cb" followed
// by the table name that Box() looks for, so both must match exactly.
struct BoxRow {
    const char* page;
    const char* name;
    QString caption;  // "{goods}" stands for the goods word
    bool checked;
    Shown shown = Shown::Always;
};

// The order of the rows is the order on each page, as the constructor places them with one counter
// per page. Boxes that the constructor wires together must stay in this list, since it uses them
// straight away.
QList<BoxRow> boxRows()
{
    QList<BoxRow> rows = {
        {"tsCode", "cbcMaterialBigType", "大类", true},
        {"tsCode", "cbcMidType", "中类", true, Shown::FourDir},
        {"tsCode", "cbcMaterialTinyType", "小类", true},
        {"tsCode", "cbcMaterialUnit", "计量单位", true},
        {"tsCode", "cbaMaterial", "{goods}字典", true},
        {"tsCode", "cbaMateGroup", "{goods}组字典", true},
        {"tsCode", "cbaStorePos", "仓库", true},
        {"tsCode", "cbaMaterialPrice", "包含{goods}价格", false},
        {"tsCode", "cbcReagentType", "剂型", true, Shown::Medicine},
        {"tsCode", "cbcFixMode", "维修方式", true, Shown::Repair},
    };
    const QList<QPair<const char*, const char*>> codes = {
        {"cbcClientType", "客户类别"}, {"cbcBalanceMode", "客户结算方式"}, {"cbcProvince", "省份"},
        {"cbcCity", "城市"},           {"cbcEnrollment", "入会情况"},       {"cbcEduDegree", "教育程度"},
        {"cbcMetier", "职业"},         {"cbcFamilyStructrue", "家庭结构"}, {"cbcFamilyMInclude", "家庭收入"},
        {"cbcCardType", "卡别"},       {"cbcColor", "颜色"},               {"cbcAmtMode", "付款方式"},
        {"cbcEarnType", "收入类别"},   {"cbcPayType", "支出类别"},         {"cbciBillType", "单据种类(采购)"},
        {"cbcoBillType", "单据种类(销售)"}, {"cbcSupplyType", "供应商类别"}};
    for (const auto& [name, caption] : codes)
        rows.append({"tsCode", name, QString::fromUtf8(caption), false});
    rows << BoxRow{"tsCode", "cbcoBizType", "业务类型(销售)", false, Shown::BizType}
         << BoxRow{"tsCode", "cbcTrafficMode", "运输方式", false, Shown::Traffic}
         << BoxRow{"tsCode", "cbciBizType", "业务类型(采购)", false, Shown::Never}
         << BoxRow{"tsData", "cbaClient", "客户", true} << BoxRow{"tsData", "cbaOutMemo", "出库信息", true};
    const QList<QPair<const char*, const char*>> data = {
        {"cbcComUnit", "单位信息"}, {"cbaStuff", "员工信息"},   {"cbcSupplierCom", "供应商"}, {"cbaAuditor", "入库信息"},
        {"cbaCheck", "盘点信息"},   {"cbaShouldGet", "收入情况"}, {"cbaComeAmt", "来款信息"}, {"cbaSupplierPay", "支出情况"},
        {"cbaGoAmt", "付款信息"},   {"cbaIndent", "采购订单"},   {"cbaOutPrice", "报价单"},
        {"cbaRemainNum", "库存数量(指本单位的库存数量)"}};
    for (const auto& [name, caption] : data)
        rows.append({"tsData", name, QString::fromUtf8(caption), false});
    rows << BoxRow{"tsData", "cbaHold", "预留单", false, Shown::Hold} << BoxRow{"tsData", "cbaReceipt", "供应商回执单", false, Shown::Receipt}
         << BoxRow{"tsData", "cbaPact", "合同", false, Shown::Pact};
    const QList<QPair<const char*, const char*>> gsp = {{"cbgStoreRec", "库房温湿度记录"}, {"cbgTrainRec", "员工业务培训记录"},
                                                        {"cbgEquipment", "设备设施一览表"}, {"cbgNotQuaMedi", "不合格药品登记表"},
                                                        {"cbgMediCare", "药品养护"}};
    for (const auto& [name, caption] : gsp)
        rows.append({"tsData", name, QString::fromUtf8(caption), false, Shown::Medicine});
    const QList<QPair<const char*, const char*>> repair = {
        {"cbbCarFix", "报修单"}, {"cbbCarSubFix", "报修单明细"}, {"cbbSettle", "结算单"}, {"cbbCarPre", "车辆订购单"}};
    for (const auto& [name, caption] : repair)
        rows.append({"tsData", name, QString::fromUtf8(caption), false, Shown::Repair});
    rows << BoxRow{"tsData", "cbDownPower", "操作员权限", false, Shown::Never};
    const QList<QPair<const char*, const char*>> sys = {{"cbsPara", "基本参数信息"}, {"cbsPaEx", "参数设置"}, {"cbsOperator", "操作员"},
                                                        {"cbsGroup", "操作员组"},   {"cbsGroupPower", "操作员组权限"}, {"cbsLog", "日志"}};
    for (const auto& [name, caption] : sys)
        rows.append({"tsSYS", name, QString::fromUtf8(caption), false});
    return rows;
}

bool medicineEdition() { return QByteArrayLiteral("135").contains(SysPara.EditionNo); }
bool repairEdition() { return SysPara.EditionNo == '4'; }

// A setting turns its box on only when it is exactly "Y"; a blank or any other value hides the
// box. The return after the switch covers a value outside the enumeration.
bool isShown(Shown s)
{
    const auto yes = [](const QString& v) { return v == QLatin1String("Y"); };
    switch (s) {
    case Shown::Always:
        return true;
    case Shown::FourDir:
        return yes(SysPara.FourDir);
    case Shown::Medicine:
        return medicineEdition();
    case Shown::Repair:
        return repairEdition();
    case Shown::BizType:
        return yes(SysPara.ViewBizType);
    case Shown::Traffic:
        return yes(SysPara.ViewTraffic);
    case Shown::Hold:
        return yes(SysPara.ViewHold);
    case Shown::Receipt:
        return yes(SysPara.ViewReceipt);
    case Shown::Pact:
        return yes(SysPara.ViewPact);
    case Shown::Never:
        return false;
    }
    return false;
}

QPushButton* exportButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

TExportData_F::TExportData_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TExportData_F"));
    setWindowTitle(QStringLiteral("数据导出"));
    const QString goods = SysPara.GoodsTitle;
    auto* top = new QVBoxLayout(this);
    QMap<QString, QGridLayout*> grids;
    // Each page's object name serves as its key in grids and as the page field of BoxRow, which is
    // how a row finds its grid below.
    for (const auto& [name, title] : {std::pair{"tsCode", " 代码表 "}, {"tsData", " 数据表 "}, {"tsSYS", " 系统表 "}}) {
        auto* page = new QGroupBox(QString::fromUtf8(title), this);
        page->setObjectName(QString::fromLatin1(name));
        grids.insert(page->objectName(), new QGridLayout(page));
        top->addWidget(page);
    }
    tsCode = findChild<QWidget*>(QStringLiteral("tsCode"));
    tsData = findChild<QWidget*>(QStringLiteral("tsData"));
    tsSYS = findChild<QWidget*>(QStringLiteral("tsSYS"));

    // The unit box heads the data page.
    auto* unitRow = new QHBoxLayout;
    lCom = new QLabel(QStringLiteral("单位名称"), tsData);
    lCom->setObjectName(QStringLiteral("lCom"));
    eComUnit_ID = new QLineEdit(tsData);
    eComUnit_ID->setObjectName(QStringLiteral("eComUnit_ID"));
    btnComUnit_ID = exportButton("btnComUnit_ID", QStringLiteral("▼"), tsData);
    btnComUnit_ID->setToolTip(QStringLiteral("点击弹出查询框"));
    eComUnit_Name = new QLineEdit(tsData);
    eComUnit_Name->setObjectName(QStringLiteral("eComUnit_Name"));
    eComUnit_Name->setReadOnly(true);
    unitRow->addWidget(lCom);
    unitRow->addWidget(eComUnit_ID);
    unitRow->addWidget(btnComUnit_ID);
    unitRow->addWidget(eComUnit_Name, 1);
    grids.value(QStringLiteral("tsData"))->addLayout(unitRow, 0, 0, 1, 4);

    QMap<QString, int> placed;
    for (const BoxRow& r : boxRows()) {
        const QString page = QString::fromLatin1(r.page);
        QGridLayout* g = grids.value(page);
        auto* box = new QCheckBox(QString(r.caption).replace(QLatin1String("{goods}"), goods), g->parentWidget());
        box->setObjectName(QString::fromLatin1(r.name));
        box->setProperty("Tag", page == QLatin1String("tsCode") ? 1 : 2);
        box->setChecked(r.checked);
        box->setVisible(isShown(r.shown));
        // Counts boxes per page and fills four columns below the unit row: the first box gets row
        // 1, column 0, the sixth (n = 5) row 2, column 1. Hidden boxes are counted too, so they
        // leave a gap in the grid.
        const int n = placed[page]++;
        g->addWidget(box, n / 4 + 1, n % 4);
    }

    auto* buttons = new QHBoxLayout;
    btnExportFile = exportButton("btnExportFile", QStringLiteral("导出&E"), this);
    btnSelectAll = exportButton("btnSelectAll", QStringLiteral("全选&A"), this);
    btnSelectNone = exportButton("btnSelectNone", QStringLiteral("全不选&N"), this);
    btnExit = exportButton("btnExit", QStringLiteral("返回&X"), this);
    for (QPushButton* b : {btnExportFile, btnSelectAll, btnSelectNone, btnExit})
        buttons->addWidget(b);
    top->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    top->addWidget(StatusBar1);

    connect(btnExportFile, &QPushButton::clicked, this, &TExportData_F::btnExportFileClick);
    connect(btnSelectAll, &QPushButton::clicked, this, &TExportData_F::btnSelectAllClick);
    connect(btnSelectNone, &QPushButton::clicked, this, &TExportData_F::btnSelectNoneClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnComUnit_ID, &QPushButton::clicked, this, &TExportData_F::btnComUnit_IDClick);
    connect(eComUnit_ID, &QLineEdit::textChanged, this, &TExportData_F::eComUnit_IDChange);
    for (const char* name : {"aMaterial", "aMateGroup"})
        connect(Box(QString::fromLatin1(name)), &QCheckBox::toggled, this, &TExportData_F::cbaMaterialClick);
    // A box that brings its companion along.
    const auto follow = [this](const char* leader, const char* follower, bool onlyTick) {
        QCheckBox* lead = findChild<QCheckBox*>(QString::fromLatin1(leader));
        QCheckBox* other = findChild<QCheckBox*>(QString::fromLatin1(follower));
        // With onlyTick the companion is ticked along but not unticked. cbsGroupPower uses both
        // forms: ticking it ticks cbsGroup and cbsOperator, unticking it clears cbsGroup and
        // leaves cbsOperator as it is.
        connect(lead, &QCheckBox::toggled, this, [other, onlyTick](bool on) {
            if (!onlyTick || on)
                other->setChecked(on);
        });
    };
    follow("cbsPaEx", "cbsPara", false);
    follow("cbbCarFix", "cbbCarSubFix", false);
    follow("cbsGroupPower", "cbsGroup", false);
    follow("cbsGroupPower", "cbsOperator", true);
    // Ignores the new state of cbDownPower and brings the two companions in line with
    // cbsGroupPower once more.
    connect(findChild<QCheckBox*>(QStringLiteral("cbDownPower")), &QCheckBox::toggled, this, [this](bool) {
        QCheckBox* power = Box(QStringLiteral("sGroupPower"));
        Box(QStringLiteral("sGroup"))->setChecked(power->isChecked());
        if (power->isChecked())
            Box(QStringLiteral("sOperator"))->setChecked(true);
    });

    TMVarsForms::SetupFormLook(this);
    // setText emits textChanged only when the text differs, so a blank current unit would leave
    // the name box empty; the direct call after it fills in the name in that case as well.
    eComUnit_ID->setText(TDBVarUnit::CurComUnit_ID);
    eComUnit_IDChange();
    // The boxes got their first ticks before the signals were connected, so the price box is
    // brought in line by hand.
    cbaMaterialClick();
}

// For "F" the boxes are unticked as well as hidden, because btnExportFileClick counts ticks on the
// page without asking whether the box is hidden. Other kinds keep the boxes as they are.
void TExportData_F::setExportKind(const QString& kind)
{
    ExportKind = kind.trimmed();
    if (!distribution())
        return;
    for (QCheckBox* b : findChildren<QCheckBox*>()) {
        b->setChecked(false);
        b->setVisible(false);
    }
    btnSelectAll->hide();
    btnSelectNone->hide();
}

QCheckBox* TExportData_F::Box(const QString& table) const
{
    return findChild<QCheckBox*>(QStringLiteral("cb") + table);
}

// A blank ExportKind is passed on as a null character, along with whether the code page has been
// left unhidden. isHidden is used because isVisible would also be false for a page nobody hid, as
// long as the window itself isn't shown.
const ExchangeKindSpec& TExportData_F::Kind() const
{
    return KindOfWindow(ExportKind.isEmpty() ? QChar() : ExportKind.at(0), !tsCode->isHidden());
}

bool TExportData_F::distribution() const { return ExportKind == QLatin1String("F"); }

void TExportData_F::status(const QString& text)
{
    StatusBar1->showMessage(text);
}

// The price box is offered while aMaterial is ticked and loses its tick when that goes, so ticking
// aMaterial again starts with prices left out.
void TExportData_F::cbaMaterialClick()
{
    QCheckBox* price = Box(QStringLiteral("aMaterialPrice"));
    const bool on = Box(QStringLiteral("aMaterial"))->isChecked();
    price->setVisible(on);
    if (!on)
        price->setChecked(false);
}

void TExportData_F::btnSelectAllClick() { TMVarsForms::SetCheckBoxes(this, true, true); }

void TExportData_F::btnSelectNoneClick() { TMVarsForms::SetCheckBoxes(this, true, false); }

// Keeps the name box in step with each change of the ID. A blank ID means all units, except in a
// distribution, where the name stays blank. btnExportFileClick refuses a blank name, so an ID for
// which the lookup yields nothing stops the export there.
void TExportData_F::eComUnit_IDChange()
{
    const QString id = eComUnit_ID->text().trimmed();
    QString name;
    if (id.isEmpty()) {
        if (!distribution())
            name = QStringLiteral("所有单位");
    } else {
        TMVarsSql::LookupName(QStringLiteral("ComUnit_ID"), QStringLiteral("ComUnit_Name"), QStringLiteral("cComUnit"), id, name);
    }
    eComUnit_Name->setText(name);
}

void TExportData_F::btnComUnit_IDClick()
{
    // A distribution goes to another unit, so the picker leaves the current one out.
    const QString condition = distribution()
                                  ? QStringLiteral(" and ComUnit_ID<>") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' ')
                                  : QString();
    const PickedRow row = shared::PickComUnit(eComUnit_ID->text(), condition);
    if (!row)
        return;
    // Setting a new ID already triggers the lookup in eComUnit_IDChange; the picked name is
    // written afterwards so that it has the last word.
    eComUnit_ID->setText(row.text(QStringLiteral("ComUnit_ID")));
    eComUnit_Name->setText(row.text(QStringLiteral("ComUnit_Name")));
    eComUnit_ID->setFocus();
}

void TExportData_F::btnExportFileClick()
{
    MVars->SetDataFileExts();
    const ExchangeKindSpec& kind = Kind();
    // The three goods type levels go out together: one tick, say on cMaterialTinyType alone, ticks
    // the other two. A level whose box is hidden gets the tick but is left out of r.boxes below.
    if (kind.kind == ExchangeKind::Codes) {
        const QStringList levels = {QStringLiteral("cMaterialBigType"), QStringLiteral("cMidType"), QStringLiteral("cMaterialTinyType")};
        bool any = false;
        for (const QString& t : levels)
            any = any || Box(t)->isChecked();
        for (const QString& t : levels)
            if (any)
                Box(t)->setChecked(true);
    }
    const QString unit = eComUnit_ID->text().trimmed();
    if (distribution()) {
        if (unit.isEmpty()) {
            TMVarsMsg::ShowWarning(QStringLiteral("请选择要分发的单位"));
            eComUnit_ID->setFocus();
            return;
        }
        // setExportKind has cleared and hidden the boxes, so the tick is set in code. While the
        // box stays hidden, the tick can satisfy the search for a chosen table below but doesn't
        // enter r.boxes.
        Box(QStringLiteral("aAuditor"))->setChecked(true);
    }
    // Blank means that no name was found for the ID. A blank ID passes here outside a
    // distribution, because the name box then reads "所有单位".
    if (eComUnit_Name->text().trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("单位名称不正确！"));
        eComUnit_ID->setFocus();
        return;
    }
    // Only the boxes of the kind's own page choose.
    QWidget* page = findChild<QWidget*>(QString::fromLatin1(kind.page));
    bool chosen = false;
    for (QCheckBox* b : page->findChildren<QCheckBox*>())
        chosen = chosen || b->isChecked();
    if (!chosen) {
        TMVarsMsg::ShowInfo(QStringLiteral("请先选择要导出的表！"));
        return;
    }
    const QString ext = KindExtension(kind, SQLLang.firebird);
    const QString word = QString::fromUtf8(kind.word);
    const QString who = unit.isEmpty() ? TDBVarUnit::CurComUnit_Name : eComUnit_Name->text().trimmed();
    // The proposed name is the unit name, LogDate in brackets, the kind's word and the extension;
    // an export for all units carries the current unit's name. For an extension xyz the filter
    // reads "xyz文件(*.xyz)|*.xyz".
    const QString file = ChooseFile(true, ext + QStringLiteral("文件(*.") + ext + QStringLiteral(")|*.") + ext, Setup.BakPath,
                                    who + QLatin1Char('(') + TMVarsFormat::LogDate + QLatin1Char(')') + word + QLatin1Char('.') + ext);
    if (file.isEmpty())
        return;

    ExportRequest r;
    r.kind = kind.kind;
    r.file = file;
    // For all units r.unit stays blank while the marker carries the current unit's ID; with a unit
    // entered, both hold that ID.
    r.marker = unit.isEmpty() ? TDBVarUnit::CurComUnit_ID : unit;
    r.unit = unit;
    r.ownUnit = TDBVarUnit::CurComUnit_ID;
    r.operatorName = CurOperator.Operator_Name;
    // Filled by position. FourDir is dropped for a distribution even when the setting is on, and
    // cbDownPower counts by its tick although isShown keeps it hidden.
    r.conditions = {SysPara.FourDir == QLatin1String("Y") && kind.kind != ExchangeKind::Distribution, medicineEdition(),
                    repairEdition(), Box(QStringLiteral("DownPower"))->isChecked()};
    // Takes in the boxes of all pages, not just the one checked above. mid(2) removes the "cb"
    // prefix: cbaMaterial becomes aMaterial.
    for (QCheckBox* b : findChildren<QCheckBox*>())
        if (b->isChecked() && !b->isHidden())
            r.boxes.insert(b->objectName().mid(2));
    QCheckBox* price = Box(QStringLiteral("aMaterialPrice"));
    // True when the user was offered the price box and left it unticked. Without aMaterial the box
    // is hidden and the flag stays false.
    r.zeroPrices = !price->isHidden() && !price->isChecked();
    QCheckBox* remain = Box(QStringLiteral("aRemainNum"));
    r.remainNum = !remain->isHidden() && remain->isChecked();

    status(QStringLiteral("开始导出..."));
    TDBVarProgress::StepBusy(5);
    QString error;
    // The callback reports each table by the caption of its box, or by the table name where no box
    // matches.
    const bool ok = ExportExchange(r, error, [this](const QString& table) {
        TDBVarProgress::StepBusy(5);
        QCheckBox* b = Box(table);
        status((b ? b->text() : table) + QStringLiteral("表导出完毕！"));
    });
    TDBVarProgress::EndBusy();
    if (!ok) {
        status(QStringLiteral("导出失败"));
        TMVarsMsg::ShowError(error);
        return;
    }
    status(QStringLiteral("数据导出完毕！"));
    TMVarsMsg::ShowInfo(QStringLiteral("数据导出完毕！"));
}

}  // namespace admin
