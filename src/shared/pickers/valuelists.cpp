/*
 * Turns a picker name into the SQL, field names and captions of a list, and opens the client-visit
 * query window. Two static tables describe most pickers; ValueListPickSpec searches them by name,
 * then tries two hand-built cases. The Pick functions pass their name to show, which builds the
 * spec for the current environment and hands it to ShowPick. Table SQL is split into a head and a
 * tail so that the caller's condition lands between them. OpenClientVisitQry stands apart and
 * works with the shared list of open forms and the shell.
 */
#include "shared/pickers/valuelists.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include "core/formregistry.h"
#include "core/placeholderform.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/shell.h"
#include "core/tmvars_forms.h"

namespace shared {

namespace {

// Where the caption comes from: None takes the fixed text of the entry, the other two take a title
// from the environment at call time.
enum class Title { None, Seller, Origin };

// A one-column list. The head must stop inside its where clause, so that an empty condition or one
// starting with "and" can follow, and any order by belongs in the tail. The field has to name the
// selected column.
struct DistinctDef {
    const char* name;
    const char* head;
    const char* tail;
    const char* field;
    const char* caption;  // used when title is None
    Title title;
    // Passed on unchanged to the spec; only PickWareNo sets it.
    bool ex;
    // When true the caller's text becomes the spec's initText; when false the text is not used and
    // initText keeps its default.
    bool textStarts;
};

// Built on the first call and shared afterwards. Entries with a Seller or Origin title leave their
// caption empty, because it would not be read.
const QList<DistinctDef>& distinctDefs()
{
    // PickFixMan reads two tables. Its first half leaves out the names found in bCarSubFix, which
    // the second half lists, so union all does not show a name twice.
    static const QList<DistinctDef> defs{
        {"PickCoSeller", " select distinct Co_Seller from aOutMemo where 1=1 ", " and Co_Seller<>'' order by Co_Seller",
         "Co_Seller", "", Title::Seller, false, false},
        {"PickClientSeller", " select distinct C_Seller from aClient where 1=1 ", " and C_Seller<>'' order by C_Seller",
         "C_Seller", "", Title::Seller, false, true},
        {"PickClientProperty", " select distinct Client_Property from aClient where 1=1 ",
         " and Client_Property<>'' order by Client_Property", "Client_Property", "客户属性", Title::None, false, true},
        {"PickRecipeDoctor", " select distinct Dr_Man from gRecipe where 1=1 ", " and Dr_Man<>'' order by Dr_Man",
         "Dr_Man", "医生姓名", Title::None, false, false},
        {"PickRecipePatient", " select distinct Sick_Name from gRecipe where 1=1 ",
         " and Sick_Name<>'' order by Sick_Name", "Sick_Name", "病人姓名", Title::None, false, false},
        {"PickRecipeAuditMan", " select distinct Audit_Man from gRecipe where 1=1 ",
         " and Audit_Man<>'' order by Audit_Man", "Audit_Man", "审方人", Title::None, false, false},
        {"PickRecipeSendMan", " select distinct Send_Man from gRecipe where 1=1 ", " and Send_Man<>'' order by Send_Man",
         "Send_Man", "发药员", Title::None, false, false},
        {"PickMaterialPattern", " select distinct Material_Pattern from aMaterial where 1=1 ",
         " order by Material_Pattern", "Material_Pattern", "规格型号", Title::None, false, true},
        {"PickCreateAddr", " select distinct Create_Addr from aMaterial where Create_Addr<>'' ", " order by Create_Addr",
         "Create_Addr", "", Title::Origin, false, false},
        {"PickWareNo", " select distinct Ware_No from aMaterial where 1=1 and Ware_No<>''  ", " order by Ware_No ",
         "Ware_No", "柜组/货位", Title::None, true, true},
        {"PickFixMan",
         " select distinct Fix_Man from bSettle where 1=1 and Fix_Man<>''  and Fix_Man not in (select Fix_Man from "
         "bCarSubFix)  union all select distinct Fix_Man from bCarSubFix where 1=1 and Fix_Man<>'' ",
         "", "Fix_Man", "维修人", Title::None, false, false},
    };
    return defs;
}

// A list of whole records. Fields and captions pair up by position, so an entry added to one needs
// its partner at the same place in the other.
struct RecordDef {
    const char* name;
    const char* head;
    const char* tail;
    QStringList fields;
    QStringList captions;
    int searchCol;
};

// Heads end in "where 1=1 ", so the statement stays valid with an empty condition, and the order
// by waits in the tail because SQL wants it after the condition. Queries with select * may return
// more columns than the entry lists.
const QList<RecordDef>& recordDefs()
{
    static const QList<RecordDef> defs{
        {"PickCarPreOrder", " select CarPre_No,CarPre_Date,Buy_Name,Car_Status,Car_Type from bCarPre where 1=1 ",
         " order by CarPre_No", {"CarPre_No", "CarPre_Date", "Buy_Name", "Car_Status", "Car_Type"},
         {"订车单号", "订车日期", "购车人", "颜色", "车型"}, 3},
        {"PickClientVisit",
         " select List_No,Client_ID,Client_Name,Visit_Mode,Visit_Man,Visit_Date from V_aClientVisit where 1=1 ",
         " order by List_No", {"List_No", "Client_ID", "Client_Name", "Visit_Mode", "Visit_Man", "Visit_Date"},
         {"序号", "客户编号", "客户名称", "回访方式", "回访人", "回访日期"}, 3},
        {"PickGspTrainRec", " select * from gTrainRec where 1=1 ", " order by ListNo",
         {"ListNo", "Begin_Time", "End_Time", "Teach_Man", "Join_Man", "Train_Content"},
         {"序号", "开始时间", "结束时间", "授课人", "参加人员", "培训内容"}, 2},
        {"PickGspNotQuaMedi", " select * from V_gNotQuaMedi where 1=1 ", " order by ListNo",
         {"ListNo", "Material_ID", "Material_Name", "Chk_Date", "Chk_Man", "Material_Num"},
         {"序号", "药品编号", "药品名称", "检验时间", "检验人", "不合格数量"}, 2},
        {"PickGspStoreRec", " select * from V_gStoreRec where 1=1 ", " order by ListNo",
         {"ListNo", "Mark_Date", "StorePos_Name", "M_Temprt", "M_Humid"},
         {"序号", "登记日期", "仓  库", "上午温度", "上午相对湿度"}, 2},
        {"PickGspEquipment", " select * from gEquipment where 1=1 ", " order by ListNo",
         {"ListNo", "Equipment_Name", "Pattern", "Factory_Name", "Duty_Man"},
         {"序号", "设备名称", "规格型号", "生产厂家", "责任人"}, 2},
    };
    return defs;
}

// Reads the environment afresh on each call, so a changed unit or title takes effect at once. A
// name that matches no picker gives an empty row and shows nothing.
PickedRow show(const char* name, const QString& text, const QString& condition)
{
    const std::optional<PickSpec> s = ValueListPickSpec(CurrentPickEnv(), QLatin1String(name), text, condition);
    return s ? ShowPick(*s) : PickedRow();
}

} // namespace

// The name must match exactly, including case. For example, PickWareNo with the condition " and
// Ware_No like 'A%'" and the text "A" gives the head, that condition, then " order by Ware_No ",
// with "A" as initText and ex set.
std::optional<PickSpec> ValueListPickSpec(const PickEnv& env, const QString& picker, const QString& text,
                                          const QString& condition)
{
    for (const DistinctDef& d : distinctDefs()) {
        if (picker != QLatin1String(d.name))
            continue;
        PickSpec s;
        s.ex = d.ex;
        // The condition goes in as finished SQL, so the caller has to quote its values and begin
        // it with "and" unless it is empty.
        s.sql = QString::fromUtf8(d.head) + condition + QString::fromUtf8(d.tail);
        s.fields = QStringList{QLatin1String(d.field)};
        // Seller and origin headings vary with the environment; the other captions are UTF-8
        // literals and need fromUtf8 to keep their Chinese text.
        s.captions = QStringList{d.title == Title::Seller   ? env.sellerTitle
                                 : d.title == Title::Origin ? env.originTitle
                                                            : QString::fromUtf8(d.caption)};
        if (d.textStarts)
            s.initText = text;
        return s;
    }
    // Record pickers take the condition but not the text, so their initText stays at its default.
    for (const RecordDef& d : recordDefs()) {
        if (picker != QLatin1String(d.name))
            continue;
        PickSpec s;
        s.sql = QString::fromUtf8(d.head) + condition + QString::fromUtf8(d.tail);
        s.fields = d.fields;
        s.captions = d.captions;
        s.searchCol = d.searchCol;
        return s;
    }
    // The only picker here that limits its rows to the current unit by itself; for the others a
    // caller who needs such a limit must put it in the condition.
    if (picker == QLatin1String("PickSupplierPayDoc")) {
        PickSpec s;
        s.sql = QStringLiteral(" select * from V_aSupplierPay where ComUnit_ID = ") + env.quote(env.unit)
                + QStringLiteral("  order by ListNo");
        s.fields = QStringList{"ListNo", "SupplierCom_Name", "sPay_Date", "InListNo", "pReal_Amt", "CheQue_No",
                               "PayType_Name", "HandleMan"};
        s.captions = QStringList{"序号", "往来单位", "付款日期", "业务单号", "实收金额", "支票号", "支出类型", "经手人"};
        s.searchCol = 2;
        s.initText = text;
        return s;
    }
    // Lists an item once per unit of sale: one sold by the box at 12 and by the piece at 1 gives
    // two rows under the same Cur_Unit and Cur_Price fields. Since union drops equal rows, an item
    // whose two units and prices agree appears once. The condition is repeated because a where
    // clause narrows only its own half.
    if (picker == QLatin1String("PickGoodsPackUnit")) {
        PickSpec s;
        s.sql = QStringLiteral(" select Material_ID,Material_Name,Mid_Unit as Cur_Unit,Mid_RetailPrice as Cur_Price "
                               "from aMaterial where 1=1 ")
                + condition
                + QStringLiteral(" union select Material_ID,Material_Name,Tiny_Unit as Cur_Unit,Tiny_RetailPrice as "
                                 "Cur_Price from aMaterial where 1=1 ")
                + condition;
        s.fields = QStringList{"Material_ID", "Material_Name", "Cur_Unit", "Cur_Price"};
        s.captions = QStringList{env.goodsTitle + QStringLiteral("编号"), env.goodsTitle + QStringLiteral("名称"),
                                 QStringLiteral("计量单位"), QStringLiteral("零售价")};
        s.initText = text;
        return s;
    }
    // An unknown name is no error here; show turns it into an empty row.
    return std::nullopt;
}

// Follows the search order of ValueListPickSpec. Table entries appear by themselves, but the
// hand-built cases are typed out, so a new one must be added here as well.
QStringList ValueListPickerNames()
{
    QStringList names;
    for (const DistinctDef& d : distinctDefs())
        names << QLatin1String(d.name);
    for (const RecordDef& d : recordDefs())
        names << QLatin1String(d.name);
    names << QStringLiteral("PickSupplierPayDoc") << QStringLiteral("PickGoodsPackUnit");
    return names;
}

// In this and the following functions the literal must equal the name known to ValueListPickSpec;
// a misspelling still compiles but yields an empty row without a list.
PickedRow PickCoSeller(const QString& text, const QString& condition) { return show("PickCoSeller", text, condition); }
PickedRow PickClientSeller(const QString& text, const QString& condition) { return show("PickClientSeller", text, condition); }
PickedRow PickClientProperty(const QString& text, const QString& condition) { return show("PickClientProperty", text, condition); }
PickedRow PickRecipeDoctor(const QString& text, const QString& condition) { return show("PickRecipeDoctor", text, condition); }
PickedRow PickRecipePatient(const QString& text, const QString& condition) { return show("PickRecipePatient", text, condition); }
PickedRow PickRecipeAuditMan(const QString& text, const QString& condition) { return show("PickRecipeAuditMan", text, condition); }
PickedRow PickRecipeSendMan(const QString& text, const QString& condition) { return show("PickRecipeSendMan", text, condition); }
PickedRow PickMaterialPattern(const QString& text, const QString& condition) { return show("PickMaterialPattern", text, condition); }
PickedRow PickCreateAddr(const QString& text, const QString& condition) { return show("PickCreateAddr", text, condition); }
PickedRow PickWareNo(const QString& text, const QString& condition) { return show("PickWareNo", text, condition); }
PickedRow PickFixMan(const QString& text, const QString& condition) { return show("PickFixMan", text, condition); }
PickedRow PickCarPreOrder(const QString& text, const QString& condition) { return show("PickCarPreOrder", text, condition); }
PickedRow PickClientVisit(const QString& text, const QString& condition) { return show("PickClientVisit", text, condition); }
PickedRow PickGspTrainRec(const QString& text, const QString& condition) { return show("PickGspTrainRec", text, condition); }
PickedRow PickGspNotQuaMedi(const QString& text, const QString& condition) { return show("PickGspNotQuaMedi", text, condition); }
PickedRow PickGspStoreRec(const QString& text, const QString& condition) { return show("PickGspStoreRec", text, condition); }
PickedRow PickGspEquipment(const QString& text, const QString& condition) { return show("PickGspEquipment", text, condition); }
// Passes an empty condition because this picker's SQL has no place for one.
PickedRow PickSupplierPayDoc(const QString& text) { return show("PickSupplierPayDoc", text, QString()); }
PickedRow PickGoodsPackUnit(const QString& text, const QString& condition) { return show("PickGoodsPackUnit", text, condition); }

void OpenClientVisitQry(QWidget* fromForm)
{
    // One key serves the open-forms list, findWindow and the openKey property; if they differed,
    // an open window would not be found again.
    const QString key = QStringLiteral("ClientVisitQry_F");
    if (TMVarsForms::OpenForms.contains(key)) {
        if (QWidget* open = shell()->findWindow(key)) {
            // Inside an MDI area the subwindow carries the window state and the stacking order, so
            // it has to be restored and raised instead of the form within it.
            QWidget* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget()) ? open->parentWidget() : open;
            // Clears just these two bits, which brings the window back to normal size and keeps
            // its other state flags.
            frame->setWindowState(frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            frame->raise();
            return;
        }
        TMVarsForms::RemoveOpenForm(key);  // a key whose window is gone would block the window for good
    }
    // Asked before the title is set and the main window is locked, so a refusal leaves nothing to
    // undo.
    if (!TDBVarUnit::HasRight(QStringLiteral("WU")))
        return;
    TMVarsForms::NewFormTitle = QStringLiteral("客户回访查询");
    TDBVarOpLog::LockMainWindow();
    // Unlocks the main window on every way out from here, also when an exception is thrown, and on
    // the normal path only after the new window has been raised.
    struct Unlock {
        ~Unlock() { TDBVarOpLog::UnlockMainWindow(); }
    } unlock;
    // A minimized, maximized or full-screen form keeps its place.
    if (fromForm && fromForm != shell()->hostWindow() && fromForm->windowState() == Qt::WindowNoState)
        fromForm->move(0, 0);
    const QString cls = QStringLiteral("TClientVisitQry_F");
    QWidget* w = FormRegistry::create(cls, shell()->hostWindow());
    // A class that the registry cannot create still gets a window, which goes through the same
    // setup and counts as open under the same key.
    if (!w)
        w = new TPlaceholderForm(cls, key, shell()->hostWindow());
    w->setWindowTitle(TMVarsForms::NewFormTitle);
    w->setProperty("openKey", key);
    // Closing destroys the form. Should its key still be listed then, the next call finds no
    // window for it and removes the key.
    w->setAttribute(Qt::WA_DeleteOnClose);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a width of 1024 is assumed. On a screen 1920 wide the form becomes
    // 1918 wide and keeps its height.
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    w->resize(screenWidth - 2, w->height());
    TMVarsForms::SetupFormLook(w);
    // The shell may return a different widget to show, such as a frame around the form; on null
    // the form itself is shown.
    QWidget* shown = shell()->addWindow(w);
    if (!shown)
        shown = w;
    // Registered only once the window exists, so an early return above leaves no key behind.
    TMVarsForms::OpenForms.append(key);
    if (screenWidth == 800)
        shown->showMaximized();
    else
        shown->show();
    shown->raise();
}

} // namespace shared
