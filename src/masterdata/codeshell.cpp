/*
 * Turns the installation's parameters into the list of code kinds to offer, and opens the right
 * editor when one of them is chosen. The parameters are read into a plain struct first, so the
 * tree depends on nothing but that struct. A node carries only its display text, and that same
 * text is matched again on opening, first against a few special kinds and then against the titles
 * in CodeTables(). A table found there goes to its shared launcher if it has one, and otherwise to
 * the general code editor after a check of its right.
 */
#include "masterdata/codeshell.h"

#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "masterdata/codetables.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/editorlaunchers.h"

namespace masterdata {

namespace {

// Only an exact capital Y switches a parameter on; an empty value or a lower-case y counts as off.
bool isYes(const QString& v) { return v == QLatin1String("Y"); }

const QString kOwnCodes = QStringLiteral("自定义代码");
const QString kFixedCodes = QStringLiteral("固定代码");
const QString kMedicine = QStringLiteral("医药");

} // namespace

CodeShellParams CodeShellParams::current()
{
    CodeShellParams p;
    p.goodsWord = SysPara.GoodsTitle;
    p.edition = SysPara.EditionNo;
    p.hideServiceItems = isYes(SysPara.HideFWItem);
    p.hideColors = isYes(SysPara.HideColor);
    p.hideClients = isYes(SysPara.HideClient);
    p.hideScores = isYes(SysPara.HideScore);
    p.useSupplyType = isYes(SysPara.UseSupplyType);
    p.viewTraffic = isYes(SysPara.ViewTraffic);
    p.viewBizType = isYes(SysPara.ViewBizType);
    return p;
}

QList<CodeShellNode> CodeShellTree(const CodeShellParams& p)
{
    struct Row {
        // Refers to one of the root constants above, which outlive this local list; a temporary
        // string must not be put here.
        const QString& root;
        QString text;
        bool shown;
    };
    const bool clients = !p.hideClients;
    // Editions 1, 3 and 5 get the medicine root, but its case template row needs edition 1. In any
    // other edition no row of that root is shown, so the root has no nodes at all.
    const bool medicine = p.edition == '1' || p.edition == '3' || p.edition == '5';
    const QList<Row> rows{
        {kOwnCodes, p.goodsWord + QStringLiteral("字典"), true},
        {kOwnCodes, QStringLiteral("服务项目"), !p.hideServiceItems},
        {kOwnCodes, QStringLiteral("价格设置"), true},
        {kOwnCodes, QStringLiteral("计量单位"), true},
        {kOwnCodes, QStringLiteral("颜色"), !p.hideColors},
        {kOwnCodes, QStringLiteral("仓库"), true},
        {kOwnCodes, QStringLiteral("商品分类"), true},
        {kOwnCodes, QStringLiteral("自设分类"), true},
        {kFixedCodes, QStringLiteral("供应商类别"), p.useSupplyType},
        {kFixedCodes, QStringLiteral("客户类别"), clients},
        {kFixedCodes, QStringLiteral("入会情况"), clients && !p.hideScores},
        {kFixedCodes, QStringLiteral("卡别"), clients && !p.hideScores},
        {kFixedCodes, QStringLiteral("教育程度"), clients},
        {kFixedCodes, QStringLiteral("职业"), clients},
        {kFixedCodes, QStringLiteral("证件类型"), clients},
        {kFixedCodes, QStringLiteral("省份"), true},
        {kFixedCodes, QStringLiteral("城市"), true},
        {kFixedCodes, QStringLiteral("收入类别"), true},
        {kFixedCodes, QStringLiteral("支出类别"), true},
        {kFixedCodes, QStringLiteral("付款方式"), true},
        {kFixedCodes, QStringLiteral("运输方式"), p.viewTraffic},
        {kFixedCodes, QStringLiteral("结算方式"), true},
        {kFixedCodes, QStringLiteral("维修方式"), p.edition == '4'},
        {kFixedCodes, QStringLiteral("业务类型"), p.viewBizType},
        {kMedicine, QStringLiteral("剂型"), medicine},
        {kMedicine, QStringLiteral("药品分类"), medicine},
        {kMedicine, QStringLiteral("病历模板"), p.edition == '1'},
    };
    QList<CodeShellNode> nodes;
    for (const Row& r : rows)
        if (r.shown)
            nodes.append({r.root, r.text});
    return nodes;
}

namespace {

// The tree's texts and the table titles must agree character for character. A title changed in
// only one of the two places leaves a node that opens nothing.
const CodeTableDef* codeTableTitled(const QString& title)
{
    for (const CodeTableDef& d : CodeTables())
        if (d.titleText() == title)
            return &d;
    return nullptr;
}

// A null result is no error: it tells OpenCodeShellNode to open the general editor itself.
const shared::CodeTableEditor* launcherOf(const CodeTableDef& def)
{
    for (const shared::CodeTableEditor& e : shared::CodeTableEditors())
        if (def.tableName() == QLatin1String(e.table))
            return &e;
    return nullptr;
}

} // namespace

// The title travels through a global, set before the window is created. The caller owns the
// returned window and has to free it.
shared::OpenedWindow CreateCodeEditor(const QString& title)
{
    TMVarsForms::NewFormTitle = title;
    shared::OpenedWindow w = shared::OpenedWindow::create(QStringLiteral("TCodeIn_F"), QString(), Main_F);
    w.hide(QStringLiteral("eCom_Abbr"));
    w.hide(QStringLiteral("lCom_Abbr"));
    return w;
}

void OpenCodeShellNode(const QString& text, const QString& goodsWord)
{
    // The goods word must be the one the tree was built with, or the dictionary node matches no
    // branch and nothing happens.
    if (text == goodsWord + QStringLiteral("字典")) {
        shared::OpenWareIni(QLatin1Char('M'));
    } else if (text == QStringLiteral("服务项目")) {
        shared::OpenWareIni(QLatin1Char('F'));
    } else if (text == QStringLiteral("价格设置")) {
        shared::BatchEditGoods();
    } else if (text == QStringLiteral("病历模板")) {
        shared::EditRecModal();
    } else if (const CodeTableDef* def = codeTableTitled(text)) {
        if (const shared::CodeTableEditor* launcher = launcherOf(*def)) {
            // No right is checked here on this path; the check below covers only tables without a
            // launcher.
            shared::EditCodeTable(*launcher, QLatin1Char(' '), QString());
        } else if (def->rightCode().isEmpty() || TDBVarUnit::HasRight(def->rightCode())) {
            shared::OpenedWindow w = CreateCodeEditor(def->titleText());
            // The limits come from the table's row, for example 5 characters for a colour's code
            // and 10 for its name, and are set before the window is shown.
            w.setMaxLength(QStringLiteral("eCode_ID"), def->codeLimit);
            w.setMaxLength(QStringLiteral("eCode_Name"), def->nameLimit);
            w.callShowing("ShowCodeTable", {def->tableName(), def->titleText()});
            w.free();
        }
    }
}

} // namespace masterdata
