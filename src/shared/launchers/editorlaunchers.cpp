/*
 * Opens the editors for partners, goods, staff, groups and code tables in a given mode, runs them
 * modally and leaves saving to the windows themselves. Each exported launcher turns a mode letter
 * and an SQL condition or key into one prepared window: create it, hide or relabel controls, load
 * the record, set which boxes may be edited, then run it. The order matters, because the general
 * enabling of controls would undo any earlier lock. Two editors are kept in static pointers and
 * shown again, while the others are finished by the launcher that made them.
 * registerEditorLaunchers hands the launchers to the hooks, so callers reach them without
 * including this code.
 */
#include "shared/launchers/editorlaunchers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/clinic.h"
#include "core/operator.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"

namespace shared {

namespace {

// Mode letters as the callers pass them. The exported launchers that take a mode return at once on
// D, so deleting never opens a window here. EditGoods accepts J as well, which has no constant.
const QChar kModeNew = QLatin1Char('A');
const QChar kModeEdit = QLatin1Char('E');
const QChar kModeAudit = QLatin1Char('V');
const QChar kModeDelete = QLatin1Char('D');

QString goodsWord() { return SysPara.GoodsTitle; }

// Types 02 and 04 are company units kept in cComUnit rather than clients or suppliers, so the
// launchers send them to openUnitEditor instead of the partner editors.
bool isUnitType(const QString& type) { return type == QLatin1String("02") || type == QLatin1String("04"); }

// An editor made for the launcher, captioned before it is created (its create handler takes the
// caption) and again after (a window of its own design may have set another).
// Its owner is the window it opens over: a picker or chooser running modally, else the main
// window (the runner makes it a window of its own above that owner).
OpenedWindow newEditor(const char* formClass, const QString& caption)
{
    TMVarsForms::NewFormTitle = caption;
    // The caller must finish the returned window with execAndFree or free. The exceptions are the
    // two editors whose widget is stored in a static QPointer for the next opening.
    OpenedWindow w = OpenedWindow::create(QString::fromLatin1(formClass), QString(), FormRegistry::ownerWindow());
    w.widget()->setWindowTitle(caption);
    return w;
}

// Takes the browsing buttons out of sight, since a launcher opens the window for one task. The
// launchers still press btnAdd through code after hiding it, so a new record starts without the
// user seeing the button.
void hideBrowseButtons(const OpenedWindow& w)
{
    for (const char* b : {"btnQry", "btnAdd", "btnModify", "btnDel"})
        w.hide(QString::fromLatin1(b));
}

// Modify mode on an editor that loads its record next.
void beginModify(const OpenedWindow& w, const QString& hint)
{
    // OpenMode is set before the record is loaded, so a loader that looks at the mode already
    // finds E.
    w.setField("OpenMode", QString(kModeEdit));
    w.call("SetOprHint", {hint});
}

// Puts the cursor into the named box; a name that is no widget in this window is passed over
// silently.
void firstInTab(const OpenedWindow& w, const QString& name)
{
    if (QWidget* c = w.widgetControl(name))
        c->setFocus(Qt::OtherFocusReason);
}

// The record the condition selects (empty when none: the editor opens empty in modify mode).
QVariantMap loadInto(const OpenedWindow& w, const QString& sql, const QVariantList& values, const char* loader)
{
    // The record goes to the window's loader and back to the caller, so loadPartner can take the
    // partner's key from it without a second query.
    const QVariantMap record = ReadRecord(sql, values);
    w.call(loader, {record});
    return record;
}

// The text an audit-state box shows, and the third item ("未审核") when it shows none.
QString auditState(const OpenedWindow& w, const QString& box)
{
    QObject* c = w.control(box);
    // A combo box is asked for its current text directly; another kind of control goes through the
    // window's general text access.
    if (auto* combo = qobject_cast<QComboBox*>(c))
        return combo->currentText();
    return w.text(box);
}

void selectUnauditedWhenNone(const OpenedWindow& w, const QString& box)
{
    QObject* c = w.control(box);
    if (auto* combo = qobject_cast<QComboBox*>(c)) {
        // Acts only when nothing is selected and a third item exists: with three items index 2 is
        // chosen, with two the box stays empty. A state loaded from the record is never
        // overwritten.
        if (combo->currentIndex() < 0 && combo->count() > 2)
            combo->setCurrentIndex(2);
    } else if (w.text(box).isEmpty()) {
        w.setText(box, QStringLiteral("未审核"));
    }
}

// ---- company units among the partners ----

void openUnitEditor(QChar mode, const QString& condition, const QString& type)
{
    // 02 is a subordinate unit; another type gets the wording for a superior or peer unit. With
    // the mode this gives four captions, for example E with 02 reads 修改下属单位.
    const bool sub = type == QLatin1String("02");
    const QString caption = mode == kModeEdit ? (sub ? QStringLiteral("修改下属单位") : QStringLiteral("修改上级/平级单位"))
                                              : (sub ? QStringLiteral("新建下属单位") : QStringLiteral("新建上级/平级单位"));
    OpenedWindow w = newEditor("TcComUnitIn_F", caption);
    w.setField("UnitType", type);
    hideBrowseButtons(w);
    if (mode == kModeNew) {
        w.press(QStringLiteral("btnAdd"));
    } else if (mode == kModeEdit) {
        beginModify(w, QStringLiteral("修改"));
        // The condition is appended as SQL text after 1=1, so it must be empty or begin with
        // "and". No values are bound here, so it can't contain a placeholder.
        loadInto(w, QStringLiteral(" select * from cComUnit where 1=1 ") + condition, {}, "LoadRecord");
        TMVarsForms::EnableControls(w.widget(), false, 0);
        // The unit's key stays locked while it is modified. This has to follow EnableControls,
        // which works on the whole window.
        w.disable(QStringLiteral("eComUnit_ID"));
        w.enable(QStringLiteral("btnOK"));
    }
    w.execAndFree();
}

// ---- clients and suppliers ----

struct PartnerEditor {
    const char* view;       // where the record is read
    const char* idField;    // its key column
    const char* idBox;
    const char* nameBox;
    const char* abbrBox;
    const char* auditBox;
    const char* auditLabel;
    QString mustAudit;      // the parameter that locks an audited partner's name
    const char* sumSql;     // the booked amounts that lock the name under AccDefAmt
};

// Modify ('E') and audit ('V') of a client or supplier after its editor was set up.
void loadPartner(const OpenedWindow& w, const PartnerEditor& p, QChar mode, const QString& caption,
                 const QString& condition, const QStringList& lockedBoxes)
{
    w.widget()->setWindowTitle(caption);
    beginModify(w, mode == kModeAudit ? QStringLiteral("审核") : QStringLiteral("修改"));
    // The only bound value is the current company unit, so the condition must bring its own values
    // as text and start with "and". An editor never loads a partner of another unit this way.
    const QVariantMap record = loadInto(
        w, QStringLiteral(" select * from ") + QLatin1String(p.view) + QStringLiteral(" where ComUnit_ID=? ") + condition,
        {TDBVarUnit::CurComUnit_ID}, "LoadRecord");
    const QString auditBox = QLatin1String(p.auditBox);
    // Audit leaves early: only the state box and OK are enabled, and neither the general enabling
    // nor the name locks below are run. The state is preselected after loading, because before
    // that the box would not yet show the record's own value.
    if (mode == kModeAudit) {
        selectUnauditedWhenNone(w, auditBox);
        w.show(QLatin1String(p.auditLabel));
        w.show(auditBox);
        w.enable(auditBox);
        w.enable(QStringLiteral("btnOK"));
        return;
    }
    // Everything is enabled first and then single boxes are locked again. Reversing these steps
    // would open the key and type boxes for editing.
    TMVarsForms::EnableControls(w.widget(), false, 0);
    for (const QString& box : lockedBoxes)
        w.disable(box);
    const QString name = QLatin1String(p.nameBox);
    const QString abbr = QLatin1String(p.abbrBox);
    // Needs the loaded record, because the audit state is read from the box and not from the
    // query. Only when the parameter is Y and the state is 通过 do name and abbreviation become
    // read-only and the two end dates disabled; another state leaves them open.
    if (p.mustAudit == QLatin1String("Y") && auditState(w, auditBox) == QStringLiteral("通过")) {
        w.setReadOnly(name);
        w.setReadOnly(abbr);
        w.disable(QStringLiteral("eGSPEnd_Date"));
        w.disable(QStringLiteral("ePermitEnd_Date"));
    }
    if (SysPara.AccDefAmt == QLatin1String("Y")) {
        // A partner with booked amounts keeps its name; an empty sum (nothing booked) counts too.
        QString sum;
        // The values must follow the order of the placeholders in sumSql: the partner's key first,
        // then the company unit.
        TMVarsSql::GetSqlValue(QString::fromLatin1(p.sumSql), {RecordText(record, QLatin1String(p.idField)), TDBVarUnit::CurComUnit_ID},
                               sum);
        // The sum is compared as text, so only exactly "0" leaves the name open. A result of 125.5
        // locks it, and so does the empty text that a sum over no rows gives.
        if (sum != QLatin1String("0")) {
            w.disable(name);
            w.disable(abbr);
        }
    }
    w.enable(QStringLiteral("btnOK"));
}

// mustAudit is left empty here. The launcher copies this description and fills it from SysPara on
// each opening, so a changed parameter counts from the next window on and the shared constant
// stays untouched.
const PartnerEditor kClientEditor{"V_aClient", "Client_ID", "eClient_ID", "eClient_Name", "eC_Abbr",
                                  "eAudit_CState", "lAudit_CState", {},
                                  "select sum(OReal_Amt) from aOutMemo where Client_ID2=? and ComUnit_ID=?"};
const PartnerEditor kSupplierEditor{"V_cSupplierCom", "SupplierCom_ID", "eSupplierCom_ID", "eSupplierCom_Name", "eS_Abbr",
                                    "eAudit_SState", "lAudit_SState", {},
                                    "select sum(Real_Amt) from aAuditor where Supplier_Com=? and ComUnit_ID=?"};

// ---- category editors ----

OpenedWindow newCategoryEditor(int codeLength)
{
    // The caption is empty at creation because the same setup serves three category levels;
    // showCategories sets the title once the level is known. The code length comes from the
    // caller, 4 for the top level and 3 for the two below, while names are limited to 60.
    OpenedWindow w = newEditor("TCodeIn_F", QString());
    w.show(QStringLiteral("cbNo_Agio"));
    w.hide(QStringLiteral("eCom_Abbr"));
    w.hide(QStringLiteral("lCom_Abbr"));
    w.setMaxLength(QStringLiteral("eCode_ID"), codeLength);
    w.setMaxLength(QStringLiteral("eCode_Name"), 60);
    return w;
}

void setBigCategory(const OpenedWindow& w, const QString& bigId)
{
    w.setText(QStringLiteral("eMaterial_BigType"), bigId);
    // The name stays empty when the category isn't found, so the name box is cleared rather than
    // keeping an older text.
    QString name;
    TMVarsSql::GetSqlValue(QStringLiteral("select MaterialBigType_Name from cMaterialBigType where MaterialBigType_ID=?"),
                           {bigId}, name);
    w.setText(QStringLiteral("eMaterialBigType_Name"), name);
}

// Filter term that limits a list to one top category. It starts with "and" so it can be joined to
// other terms, and an empty key gives an empty term, which means no limit.
QString bigTerm(const QString& bigId)
{
    return bigId.isEmpty() ? QString() : QStringLiteral(" and MaterialBigType_ID=") + SQLLang.Quote(bigId) + QLatin1Char(' ');
}

void showCategories(OpenedWindow& w, const char* table, const QString& caption)
{
    w.widget()->setWindowTitle(caption);
    // The table is shown through the window's own method, which runs before free; the window must
    // not be used afterwards.
    w.callShowing("ShowCodeTable", {QString::fromLatin1(table), caption});
    w.free();
}

// The one editor of each of these, reused while it lives.
QPointer<QWidget>& priceSetInstance()
{
    // A QPointer turns null by itself when its widget is destroyed, so a closed and deleted editor
    // is simply made again at the next opening instead of leaving a dangling pointer.
    static QPointer<QWidget> instance;
    return instance;
}

QPointer<QWidget>& recModalInstance()
{
    static QPointer<QWidget> instance;
    return instance;
}

} // namespace

void EditClientOrUnit(QChar mode, const QString& condition, const QString& typeId)
{
    if (mode == kModeDelete)
        return;
    // A new partner takes the type currently selected in the shared state, and typeId is ignored;
    // the other modes use the type the caller passes for the existing record.
    const QString type = mode == kModeNew ? TDBVarUnit::CurClientType_ID : typeId;
    if (isUnitType(type)) {
        openUnitEditor(mode, condition, type);
        return;
    }
    OpenedWindow w = newEditor("TClientIn_F", QStringLiteral("客户档案"));
    w.setField("ClientType", type);
    w.hide(QStringLiteral("btnBatAdd"));
    hideBrowseButtons(w);
    w.enable(QStringLiteral("btnClientProperty"));
    if (SysPara.CardTypePre == QLatin1String("I")) {
        // The card number alone, in the place of the prefix box.
        QWidget* pre = w.widgetControl(QStringLiteral("eLeaguerCard_Pre"));
        QWidget* card = w.widgetControl(QStringLiteral("eLeaguer_Card"));
        // Both boxes must exist before anything moves. The card box takes only the x position of
        // the prefix box and keeps its own y and height, with a width of 120 and room for 15
        // characters.
        if (pre && card) {
            pre->hide();
            card->move(pre->x(), card->y());
            card->resize(120, card->height());
            w.setMaxLength(QStringLiteral("eLeaguer_Card"), 15);
        }
    }
    if (mode == kModeNew) {
        w.press(QStringLiteral("btnAdd"));
        // The type was already decided by the caller's selection and stored in ClientType, so the
        // box is locked and the cursor goes to the name.
        w.disable(QStringLiteral("eClientType_ID"));
        firstInTab(w, QStringLiteral("eClient_Name"));
    } else if (mode == kModeEdit || mode == kModeAudit) {
        // Works on a copy, because the audit parameter is filled in per opening and kClientEditor
        // is constant.
        PartnerEditor p = kClientEditor;
        p.mustAudit = SysPara.ClientMustAudit;
        loadPartner(w, p, mode, mode == kModeEdit ? QStringLiteral("客户修改") : QStringLiteral("客户审核"), condition,
                    {QStringLiteral("eClientType_ID"), QStringLiteral("eClient_ID")});
    }
    w.execAndFree();
}

void ModifyUnitOfSupplier(const QString& condition, const QString& level) { openUnitEditor(kModeEdit, condition, level); }

void EditSupplier(QChar mode, const QString& condition, const QString& level)
{
    if (mode == kModeDelete)
        return;
    // Only modifying is passed on to the unit editor; a new supplier always opens the supplier
    // window, whatever the level.
    if (mode == kModeEdit && isUnitType(level)) {
        ModifyUnitOfSupplier(condition, level);
        return;
    }
    OpenedWindow w = newEditor("TSupplierComIn_F", QStringLiteral("供应商"));
    w.hide(QStringLiteral("btnBatAdd"));
    hideBrowseButtons(w);
    if (mode == kModeNew) {
        w.press(QStringLiteral("btnAdd"));
    } else if (mode == kModeEdit || mode == kModeAudit) {
        PartnerEditor p = kSupplierEditor;
        p.mustAudit = SysPara.SupplierMustAudit;
        loadPartner(w, p, mode, mode == kModeEdit ? QStringLiteral("供应商修改") : QStringLiteral("供应商审核"), condition,
                    {QStringLiteral("eSupplierCom_ID")});
    }
    w.execAndFree();
}

void EditGoods(QChar mode, const QString& condition, QChar kind)
{
    if (mode == kModeDelete)
        return;
    if (mode == kModeNew) {
        // New goods aren't entered in the modify window: the entry window is opened instead, with
        // kind choosing between goods and services. It checks its own right.
        OpenWareIni(kind);
        return;
    }
    OpenedWindow w = newEditor("TWareHouseIn_F", goodsWord() + QStringLiteral("字典 － 修改"));
    w.setField("OpenMode", QString(kModeEdit));
    const QVariantMap record = ReadRecord(QStringLiteral(" select * from aMaterial where 1=1 ") + condition, {});
    // The key and the three category boxes are filled before LoadForEdit runs, so the loader finds
    // them set. Padding blanks from the database are trimmed off.
    for (const char* f : {"Material_ID", "Material_BigType", "MidType_ID", "Material_TinyType"})
        w.setText(QStringLiteral("e") + QLatin1String(f), RecordText(record, QLatin1String(f)).trimmed());
    w.call("LoadForEdit", {record, QString(kModeEdit)});
    w.call("SetupServiceLayout");
    // J still opens in modify mode, but shows one more panel and starts on the retail price.
    if (mode == QLatin1Char('J')) {
        w.show(QStringLiteral("pNot_FW"));
        firstInTab(w, QStringLiteral("eRetail_Price"));
    }
    // XX "禁止修改商品": the record is shown read-only, without a save button.
    QString barred;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) From sGroupPower where Group_ID=? and Function_ID='XX'"),
                           {CurOperator.Group_ID}, barred);
    // A count that could not be read leaves the text empty and counts as not barred. This check
    // comes after loading, so a barred operator still sees the full record.
    if (!barred.isEmpty() && barred != QLatin1String("0")) {
        w.hide(QStringLiteral("btnOK"));
        TMVarsForms::DisableControls(w.widget(), false, 0);
    } else {
        TMVarsForms::EnableControls(w.widget(), false, 0);
        w.disable(QStringLiteral("eMaterial_ID"));
        w.enable(QStringLiteral("btnOK"));
    }
    w.execAndFree();
}

void EditStaff(QChar mode, const QString& staffId)
{
    if (mode == kModeDelete)
        return;
    qlonglong id = 0;
    // An id that isn't a number stops here, before a window exists that would have to be freed.
    // The converted number is bound in the query below, while the window gets the trimmed text.
    if (mode == kModeEdit && !NumericKey(staffId, id))
        return;
    OpenedWindow w = newEditor("TStuff_F", QStringLiteral("员工信息"));
    hideBrowseButtons(w);
    if (mode == kModeNew) {
        w.press(QStringLiteral("btnAdd"));
    } else if (mode == kModeEdit) {
        beginModify(w, QStringLiteral("修改"));
        w.setField("StaffID", staffId.trimmed());
        loadInto(w, QStringLiteral(" select * from aStuff where Stuff_ID=? "), {id}, "LoadRecord");
        TMVarsForms::EnableControls(w.widget(), false, 0);
        w.enable(QStringLiteral("btnOK"));
    }
    w.execAndFree();
}

void EditMateGroup(QChar mode, const QString& condition)
{
    if (mode == kModeDelete || !TDBVarUnit::HasRight(QStringLiteral("A4")))
        return;
    OpenedWindow w = newEditor("TMateGroup_F", goodsWord() + QStringLiteral("组"));
    w.hide(QStringLiteral("btnAdd"));
    w.setField("OpenMode", QString(mode));
    if (mode == kModeEdit) {
        // One argument, the records as a list: a braced list would hand the records over as the arguments.
        w.call("LoadGroup", QVariantList{QVariant(ReadRecords(QStringLiteral(" select * from V_aMateGroup where 1=1 ") + condition, {}))});
        TMVarsForms::EnableControls(w.widget(), false, 0);
        // The group's name stays locked in modify mode; the row buttons are enabled one by one
        // afterwards.
        w.disable(QStringLiteral("eMateGroup_Name"));
        w.call("SetOprHint", {QStringLiteral("修改")});
        for (const char* b : {"btnOK", "btnLoc", "btnInsert", "btnDelete"})
            w.enable(QString::fromLatin1(b));
    } else {
        w.press(QStringLiteral("btnAdd"));
    }
    w.execAndFree();
}

void EditBigTypeCodes()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("A1")))
        return;
    OpenedWindow w = newCategoryEditor(4);
    showCategories(w, "cMaterialBigType", QStringLiteral("大类"));
}

void EditMidTypeCodes(const QString& bigId)
{
    if (!TDBVarUnit::HasRight(QStringLiteral("AU")))
        return;
    OpenedWindow w = newCategoryEditor(3);
    setBigCategory(w, bigId);
    // The window gets the same category twice: as visible text and as the filter for its list. An
    // empty bigId leaves the list unfiltered.
    w.setField("ParentFilter", bigTerm(bigId));
    showCategories(w, "cMidType", QStringLiteral("中类"));
}

void EditTinyTypeCodes(const QString& bigId, const QString& midId)
{
    if (!TDBVarUnit::HasRight(QStringLiteral("A2")))
        return;
    OpenedWindow w = newCategoryEditor(3);
    setBigCategory(w, bigId);
    // The box shows the middle category only when FourDir is Y and a dash otherwise. The name
    // lookup and the filter below use midId in both cases.
    w.setText(QStringLiteral("eMidType_ID"), SysPara.FourDir == QLatin1String("Y") ? midId : QStringLiteral("-"));
    QString midName;
    TMVarsSql::GetSqlValue(QStringLiteral("select MidType_Name from cMidType where MaterialBigType_ID=? and MidType_ID=?"),
                           {bigId, midId}, midName);
    w.setText(QStringLiteral("eMidType_Name"), midName);
    QString filter = bigTerm(bigId);
    // The terms add up: with both keys given, the list is limited to the top category and to the
    // middle one within it.
    if (!midId.isEmpty())
        filter += QStringLiteral(" and MidType_ID=") + SQLLang.Quote(midId) + QLatin1Char(' ');
    w.setField("ParentFilter", filter);
    showCategories(w, "V_cMaterialTinyType", QStringLiteral("小类"));
}

const QList<CodeTableEditor>& CodeTableEditors()
{
    namespace md = hooks::masterdata;
    // One row per code table: hook name, needed right, table, caption, longest code, longest name,
    // whether the code-change control is shown, and the hook. The unit row, for example, allows
    // codes of 3 and names of 12 characters. The list must stay static, because registered hooks
    // keep references to its rows.
    static const QList<CodeTableEditor> rows{
        {"EditUnitCode", "A3", "cMaterialUnit", "计量单位", 3, 12, false, &md::EditUnitCode},
        {"EditColorCode", "AU", "cColor", "颜色", 5, 10, false, &md::EditColorCode},
        {"EditEarnTypeCode", "AV", "cEarnType", "收入类别", 5, 20, false, &md::EditEarnTypeCode},
        {"EditPayTypeCode", "AW", "cPayType", "支出类别", 5, 20, false, &md::EditPayTypeCode},
        {"EditAmtModeCode", "AP", "cAmtMode", "付款方式", 5, 20, false, &md::EditAmtModeCode},
        {"EditTrafficModeCode", "V4", "cTrafficMode", "运输方式", 5, 20, false, &md::EditTrafficModeCode},
        {"EditFixModeCode", "V4", "cFixMode", "维修方式", 5, 20, false, &md::EditFixModeCode},
        {"EditBalanceModeCode", "W4", "cBalanceMode", "结算方式", 5, 20, false, &md::EditBalanceModeCode},
        {"EditSupplyTypeCode", "VA", "cSupplyType", "供应商类别", 5, 20, false, &md::EditSupplyTypeCode},
        {"EditBizTypeCode", "V6", "coBizType", "业务类型", 5, 20, false, &md::EditBizTypeCode},
        {"EditCardTypeCode", "V1", "cCardType", "卡别", 5, 20, true, &md::EditCardTypeCode},
        {"EditClientTypeCode", "A6", "cClientType", "客户类别", 5, 20, false, &md::EditClientTypeCode},
        {"EditReagentTypeCode", "V5", "cReagentType", "剂型", 5, 20, false, &md::EditReagentTypeCode},
        {"EditMateKindCode", "WX", "cMateKind", "商品分类", 5, 20, false, &md::EditMateKindCode},
        {"EditSelfDefKindCode", "WY", "cSelfDefKind", "自设分类", 5, 20, false, &md::EditSelfDefKindCode},
        {"EditMediKindCode", "WZ", "cMediKind", "药品分类", 5, 20, false, &md::EditMediKindCode},
        {"EditStorePosCode", "A5", "V_aStorePos", "仓库", 5, 20, false, &md::EditStorePosCode},
    };
    return rows;
}

void EditCodeTable(const CodeTableEditor& editor, QChar mode, const QString& code)
{
    if (mode == kModeDelete || !TDBVarUnit::HasRight(QString::fromLatin1(editor.right)))
        return;
    const QString caption = QString::fromUtf8(editor.caption);
    OpenedWindow w = newEditor("TCodeIn_F", caption);
    w.hide(QStringLiteral("eCom_Abbr"));
    w.hide(QStringLiteral("lCom_Abbr"));
    w.setMaxLength(QStringLiteral("eCode_ID"), editor.codeLength);
    w.setMaxLength(QStringLiteral("eCode_Name"), editor.nameLength);
    // Only the card type row sets this flag.
    if (editor.changeCode)
        w.show(QStringLiteral("NChangeCodeID"));
    w.callShowing("ShowCodeTableMode", {QString(mode), code, caption, QString::fromLatin1(editor.table)});
    w.free();
}

void OpenWareIni(QChar kind)
{
    const bool services = kind == QLatin1Char('F');
    if (!TDBVarUnit::HasRight(services ? QStringLiteral("V3") : QStringLiteral("A4")))
        return;
    // Runs before the window is created, so the service category is there when the window reads
    // its data.
    if (services)
        TDBVarOnDemand::EnsureServiceCategory();
    const QString caption = services ? QStringLiteral("服务项目(指为客户提供的服务项目)") : goodsWord() + QStringLiteral("字典");
    TDBVarProgress::StepBusy(10);
    OpenedWindow w = newEditor("TWareIni_F", caption);
    TDBVarProgress::StepBusy(10);
    w.setField("OpenMode", QString(kind));
    const int screenWidth = LauncherScreenWidth();
    QWidget* window = w.widget();
    // On a screen 1024 wide the goods window becomes 1023 by 600 and the services window 1004 by
    // 600; other widths get a height of 518.
    window->resize(services ? screenWidth - 20 : screenWidth - 1, screenWidth == 1024 ? 600 : 518);
    if (services) {
        w.hide(QStringLiteral("btnViewRemain"));
        w.hide(QStringLiteral("ePrnPriceLabel"));
    }
    TMVarsForms::CurFuncCaption = caption;
    w.hide(QStringLiteral("NHoldNum"));
    // The busy display must end before the modal run, or it would stay up until the user closes
    // the window.
    TDBVarProgress::EndBusy();
    w.execAndFree();
}

namespace {

// The price editor in the mode; made once and shown again while it lives.
OpenedWindow priceSet(const QString& caption, QChar mode)
{
    QPointer<QWidget>& instance = priceSetInstance();
    // An empty or cleared pointer makes w false, and only then is a new window created and
    // remembered. Caption and OpenMode are set on each opening, since a kept window still carries
    // those of its last use.
    OpenedWindow w(instance);
    if (!w) {
        w = newEditor("TPriceSet_F", caption);
        instance = w.widget();
    }
    w.widget()->setWindowTitle(caption);
    w.setField("OpenMode", QString(mode));
    return w;
}

int priceSetHeight() { return LauncherScreenWidth() == 1024 ? 678 : 538; }

} // namespace

void BatchEditGoods()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("AO")))
        return;
    OpenedWindow w = priceSet(QStringLiteral("成批修改商品"), QLatin1Char('M'));
    w.widget()->resize(LauncherScreenWidth() - 1, priceSetHeight());
    // The window is shown without being freed, so the pointer in priceSetInstance can serve the
    // next opening.
    w.showModal();
}

void BatchEditServices()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("AO")))
        return;
    OpenedWindow w = priceSet(QStringLiteral("成批修改服务"), QLatin1Char('F'));
    for (const char* c : {"pSum", "btnHelp", "btnInsert", "btnDelete", "btnAddBig"})
        w.hide(QString::fromLatin1(c));
    // Half the screen plus 50, so 562 on a screen 1024 wide, as fewer controls are shown for
    // services.
    w.widget()->resize(LauncherScreenWidth() / 2 + 50, priceSetHeight());
    w.call("SetupServiceColumns");
    w.disable(QStringLiteral("btnOK"));
    w.showModal();
}

void EditRecModal()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("XN")))
        return;
    QPointer<QWidget>& instance = recModalInstance();
    OpenedWindow w(instance);
    if (!w) {
        w = newEditor("TRecModal_F", QStringLiteral("病历模板"));
        instance = w.widget();
    }
    w.widget()->setWindowTitle(QStringLiteral("病历模板"));
    w.showModal();
}

void ChangeGoodsID(TDataGrid* grid)
{
    if (CurOperator.Operator_ID != QLatin1String("ADMIN")) {
        TMVarsMsg::ShowInfo(QStringLiteral("权限不够，只有超级管理员才能修改！"));
        return;
    }
    TQueryModel* query = grid ? grid->model() : nullptr;
    if (!query || !query->isOpen() || query->isEmpty())
        return;
    // Without a focused row the first one is taken; the query is known to have at least one row
    // here.
    const int row = qMax(0, grid->focusedRow());
    // The texts are copied before the dialog opens, because the reload afterwards replaces the
    // rows they come from.
    const QString cost = query->value(row, QStringLiteral("Cost_Price")).toString();
    const QString name = query->value(row, QStringLiteral("Material_Name")).toString();
    const QString id = query->value(row, QStringLiteral("Material_ID")).toString();
    OpenedWindow w = newEditor("TModiMateID_F", QStringLiteral("修改编号"));
    w.setText(QStringLiteral("lName"), goodsWord() + QStringLiteral("名称"));
    w.setText(QStringLiteral("eMaterial_Name"), name);
    w.setText(QStringLiteral("eMaterial_ID"), id);
    QWidget* window = w.widget();
    window->move(LauncherScreenWidth() - window->width() - 5, 200);
    FormRegistry::runModal(window);
    // Saved has to be read before free, as the property goes away with the window. Closing without
    // saving leaves the grid and DocSaved as they were.
    const bool saved = window && window->property("Saved").toBool();
    w.free();
    if (!saved)
        return;
    query->reload();
    const int nameCol = query->fieldIndex(QStringLiteral("Material_Name"));
    const int costCol = query->fieldIndex(QStringLiteral("Cost_Price"));
    // The number itself may have changed, so the row is found again by its old name and cost. Both
    // are compared by their beginning, and the first match gets the focus; with no match the focus
    // isn't set here.
    for (int r = 0; r < query->rowCount(); ++r) {
        if (query->value(r, nameCol).toString().startsWith(name) && query->value(r, costCol).toString().startsWith(cost)) {
            grid->setFocusedCell(r, qMax(0, grid->focusedColumn()));
            break;
        }
    }
    TDBVarUnit::DocSaved = true;
}

void registerEditorLaunchers()
{
    namespace md = hooks::masterdata;
    md::EditGoods.set(&EditGoods);
    md::EditSupplier.set(&EditSupplier);
    md::EditClientOrUnit.set(&EditClientOrUnit);
    md::EditMateGroup.set(&EditMateGroup);
    md::EditStaff.set(&EditStaff);
    for (const CodeTableEditor& e : CodeTableEditors())
        e.hook->set([&e](QChar mode, const QString& code) { EditCodeTable(e, mode, code); });
    hooks::clinic::EditRecModal.set(&EditRecModal);
}

} // namespace shared
