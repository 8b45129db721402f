/*
 * Holds the main menu as data: one Command per item, naming its parent, its right code, the window
 * or launcher it opens and the steps that prepare that window. build() writes the rows with the
 * chained calls of Row, and exportRow and gspRegister cover rows that share most of their steps.
 * mainMenuCommands() builds the table once and keeps it, findCommand() looks a row up by item
 * name, and topMenus() lists the bar entries whose codes the rows use as parents. Nothing is
 * opened here; the table only describes what to do.
 */
#include "core/menu/commandtable.h"

#include <QHash>

#include "core/hooks/admin.h"
#include "core/hooks/clinic.h"
#include "core/hooks/finance.h"
#include "core/hooks/shared.h"

namespace menu {

// Looks through all the steps, as the press is often not the first one. Only btnAdd counts, which
// is what press() without an argument and Anew() put in.
bool Command::pressesNew() const
{
    for (const Step& s : steps)
        if (s.kind == Step::Press && s.target == QLatin1String("btnAdd"))
            return true;
    return false;
}

namespace {

// Reads like the table: Row("NBC", "入库", "NB").right("BC").A("TInMemo_F", "InMemoNew_F")...
struct Row {
    // Filled by the chained calls and copied out by operator Command. A row that calls none of
    // submenu(), separator(), A(), B(), C() or D() keeps Command's default variant.
    Command c;
    Row(const char* item, const QString& caption, const char* parent)
    {
        c.item = QString::fromLatin1(item);
        c.caption = caption;
        c.parent = QString::fromLatin1(parent);
    }
    Row& right(const char* code) { c.right = QString::fromLatin1(code); return *this; }
    Row& submenu() { c.variant = Variant::Submenu; return *this; }
    Row& separator() { c.variant = Variant::Separator; return *this; }
    // Sets only the special flag and leaves the variant alone, so it combines with a window:
    // NPosOut is both a C row and special, while NExit has no window at all.
    Row& own() { c.special = true; return *this; }
    // The only window variant that leaves unitCheck as Command sets it; B(), C() and D() switch it
    // off.
    Row& A(const char* cls, const char* key)
    {
        c.variant = Variant::A;
        c.formClass = QString::fromLatin1(cls);
        c.key = QString::fromLatin1(key);
        return *this;
    }
    // A document or record window that opens ready for a new entry.
    Row& Anew(const char* cls, const char* key) { return A(cls, key).press(); }
    // Adds the dxDBGrid1 layout and the form look itself, so steps chained after B() are listed
    // behind these two.
    Row& B(const char* cls, const char* key, const QString& title)
    {
        c.variant = Variant::B;
        c.formClass = QString::fromLatin1(cls);
        c.key = QString::fromLatin1(key);
        c.title = title;
        c.unitCheck = false;
        return layout("dxDBGrid1").look();
    }
    // Takes no key, unlike A() and B(); the title may stay empty, as for NPosOut.
    Row& C(const char* cls, const QString& title = QString())
    {
        c.variant = Variant::C;
        c.formClass = QString::fromLatin1(cls);
        c.title = title;
        c.unitCheck = false;
        return *this;
    }
    // Keeps the address of the hook, not a copy, so a function installed after the table is built
    // is still reached. The hook object must therefore live as long as the table, which is why
    // only namespace-level hooks are passed.
    Row& D(Hook<void()>& launcher)
    {
        c.variant = Variant::D;
        c.launch = &launcher;
        c.launchName = launcher.name();
        c.unitCheck = false;
        return *this;
    }
    // in() and out() both write kindBeforeCreate, so in a row that used both the last call would
    // decide it. NBL is the one row that passes true.
    Row& in(char kind, bool before = false)
    {
        c.inKind = QLatin1Char(kind);
        c.kindBeforeCreate = before;
        return *this;
    }
    Row& out(char kind, bool before = false)
    {
        c.outKind = QLatin1Char(kind);
        c.kindBeforeCreate = before;
        return *this;
    }
    // Steps are appended, so the order of the chain in a row is the order in the list. Moving a
    // call within a row changes that order.
    Row& step(Step::Kind k, const QString& target, const QString& value = QString())
    {
        c.steps.append({k, target, value});
        return *this;
    }
    Row& field(const char* name, const QString& v) { return step(Step::Field, QString::fromLatin1(name), v); }
    Row& caption(const char* ctl, const QString& v) { return step(Step::Caption, QString::fromLatin1(ctl), v); }
    // An empty target means the window itself rather than one of its controls.
    Row& windowCaption(const QString& v) { return step(Step::Caption, QString(), v); }
    Row& show(const char* ctl) { return step(Step::Show, QString::fromLatin1(ctl)); }
    Row& hide(const char* ctl) { return step(Step::Hide, QString::fromLatin1(ctl)); }
    Row& hint(const char* ctl, const QString& v) { return step(Step::Hint, QString::fromLatin1(ctl), v); }
    Row& readOnly(const char* ctl) { return step(Step::ReadOnly, QString::fromLatin1(ctl)); }
    Row& text(const char* ctl, const QString& v) { return step(Step::Text, QString::fromLatin1(ctl), v); }
    Row& clear(const char* ctl) { return step(Step::Clear, QString::fromLatin1(ctl)); }
    Row& uncheck(const char* ctl) { return step(Step::Uncheck, QString::fromLatin1(ctl)); }
    // The argument travels as text: ShowSourcePaperMenus gets the word "false", not a bool.
    // Without an argument the value is a null QString.
    Row& call(const char* method, const char* arg = nullptr)
    {
        return step(Step::Call, QString::fromLatin1(method), arg ? QString::fromLatin1(arg) : QString());
    }
    // The default button is the one pressesNew() looks for, so pressing another button does not
    // mark the row as opening a new entry.
    Row& press(const char* button = "btnAdd") { return step(Step::Press, QString::fromLatin1(button)); }
    Row& focus(const char* ctl) { return step(Step::Focus, QString::fromLatin1(ctl)); }
    Row& layout(const char* grid) { return step(Step::LoadLayout, QString::fromLatin1(grid)); }
    Row& look() { return step(Step::SetupLook, QString()); }
    Row& hideColumn(const char* col) { return step(Step::HideColumn, QString::fromLatin1(col)); }
    Row& newCaption(const QString& v) { c.newCaption = v; return *this; }
    // Only useful after A(), since the other variants have already cleared the flag. It must
    // follow A() or stand alone, because nothing sets the flag back.
    Row& noUnitCheck() { c.unitCheck = false; return *this; }
    Row& noOthers() { c.noOtherForms = true; return *this; }
    Row& admin() { c.adminOnly = true; return *this; }
    Row& stock() { c.stockTest = true; return *this; }
    Row& hidden() { c.hiddenAtStart = true; return *this; }
    Row& key(const char* k) { c.shortcut = QString::fromLatin1(k); return *this; }
    // Lets add() take a finished chain directly. The copy matters, because the Row is a temporary
    // that is gone at the end of the statement.
    operator Command() const { return c; }
};

// Shortens D() for hooks in hooks::shared, and is written as a member call: .LAUNCH(X) becomes
// .D(hooks::shared::X). Hooks of the admin, clinic and finance headers are given to D() with their
// full name.
#define LAUNCH(fn) D(hooks::shared::fn)

// The export window by kind: which of its pages and controls show.
Row exportRow(const char* item, const QString& caption, const char* right, char kind)
{
    // All kinds start from the same C row, with ExportKind set and tsCode and tsSYS hidden. Kind
    // 'C' shows tsData and keeps the select buttons; 'F' shows tsData without them and adds the
    // unit fields; 'K' and 'O' hide both and set a window caption of their own.
    Row r(item, caption, "NOutData");
    r.right(right).C("TExportData_F", QStringLiteral("数据导出")).field("ExportKind", QString(QLatin1Char(kind)));
    r.hide("tsCode").hide("tsSYS");
    if (kind == 'C' || kind == 'F')
        r.show("tsData");
    else
        r.hide("tsData");
    if (kind != 'C')
        r.hide("btnSelectAll").hide("btnSelectNone");
    if (kind == 'F') {
        r.show("cbaRemainNum").uncheck("cbaRemainNum").show("cbDownPower");
        r.caption("btnExportFile", QStringLiteral("分发&E"));
        // The unit ID is emptied before the box is shown, so no earlier value is offered as the
        // target.
        r.clear("eComUnit_ID").show("eComUnit_ID").show("lCom").show("btnComUnit_ID").show("eComUnit_Name");
    }
    if (kind == 'K')
        r.windowCaption(QStringLiteral("采购订单、供应商、报价单、客户 -> 远端仓库"));
    // {goods} is stored literally here and in other texts of the table; the table does not replace
    // it.
    if (kind == 'O')
        r.windowCaption(QStringLiteral("{goods}字典、入库、出库、日志 -> 总部财务"));
    return r;
}

// GSP registers: new entry, saved grid layout, form look.
Row gspRegister(const char* item, const QString& caption, const char* cls, const char* key)
{
    // The steps come out as press btnAdd, load layout, set up look. B() gives the last two but no
    // press, so it does not fit these registers. They all share right V9.
    Row r(item, caption, "NGSP");
    r.right("V9").Anew(cls, key).layout("dxDBGrid1").look();
    return r;
}

QList<Command> build()
{
    using S = QString;
    QList<Command> t;
    // Takes a Command, so each Row chain is converted here through operator Command.
    auto add = [&t](const Command& c) { t.append(c); };

    // 基础设置
    add(Row("NAA0", S("单位信息"), "NA").submenu().hidden());
    // Opens the same class, key and UnitType "00" as NAA below. NA1 sits in the submenu NAA0, NAA
    // directly under NA and without btnDel; NAA0 and NAA both start hidden, so neither way in
    // shows until one is made visible.
    add(Row("NA1", S("本单位"), "NAA0").right("AA").A("TcComUnitIn_F", "cComUnitInB_F")
            .field("UnitType", S("00")).own());
    // Same window class as NA1 but another key and UnitType, "02" here and "04" for NA3, and
    // btnAdd is pressed at once.
    add(Row("NA2", S("下属单位"), "NAA0").right("AA").A("TcComUnitIn_F", "cComUnitInX_F")
            .field("UnitType", S("02")).press());
    add(Row("NA3", S("上级/平级单位"), "NAA0").right("AA").A("TcComUnitIn_F", "cComUnitInP_F")
            .field("UnitType", S("04")).press());
    add(Row("NAA", S("单位信息"), "NA").right("AA").A("TcComUnitIn_F", "cComUnitInB_F")
            .field("UnitType", S("00")).hide("btnDel").own().hidden());
    add(Row("NAB", S("参数设置"), "NA").D(hooks::admin::EditSysParams).noOthers());
    // The one A row that turns the unit check off.
    add(Row("NAC", S("代码维护"), "NA").right("AC").A("TCodeParent_F", "CodeParent_F").noUnitCheck());
    add(Row("NZTao", S("帐套管理"), "NA").right("VX").C("TZTao_F", S("帐套管理")).noOthers());
    add(Row("NEE", S("员工管理"), "NA").right("EE").Anew("TStuff_F", "Stuff_F"));
    // Separators need an item name of their own too, since findCommand() indexes every row by
    // name.
    add(Row("N6", S("-"), "NA").separator());
    add(Row("NWarnAll", S("预警"), "NA").submenu());
    add(Row("NGetAmtWarn", S("收款预警"), "NWarnAll").LAUNCH(OpenQryBillOutWarn));
    add(Row("NSCertWarn", S("供应商营业执照到期预警"), "NWarnAll").LAUNCH(OpenQrySupplyCertWarn));
    add(Row("NSPermitWarn", S("供应商许可证到期预警"), "NWarnAll").LAUNCH(OpenQrySupplyPermitWarn));
    add(Row("NSGspWarn", S("供应商GSP证到期预警"), "NWarnAll").LAUNCH(OpenQrySupplyGSPWarn));
    add(Row("NSImpowerWarn", S("供应商授权委托书到期预警"), "NWarnAll").LAUNCH(OpenQrySupplyImpowerWarn));
    add(Row("NCCertWarn", S("客户营业执照到期预警"), "NWarnAll").LAUNCH(OpenQryClientCertWarn));
    add(Row("NCPermitWarn", S("客户许可证到期预警"), "NWarnAll").LAUNCH(OpenQryClientPermitWarn));
    add(Row("NCGspWarn", S("客户GSP证到期预警"), "NWarnAll").LAUNCH(OpenQryClientGSPWarn));
    add(Row("NCarCareWarn", S("汽车保养预警"), "NWarnAll").LAUNCH(OpenCarFixQryWarn));
    add(Row("NReLog", S("重新登录 ..."), "NA").own());
    add(Row("N21", S("打开用户目录"), "NA").own());
    // The shortcut stands twice, in the caption and in key(); change both together.
    add(Row("NLockScreen", S("锁定屏幕... (F4)"), "NA").own().key("F4"));
    add(Row("NExit", S("关闭程序"), "NA").own());

    // 维修
    add(Row("NBX", S("报修单"), "NFix").right("BX").Anew("TCarFix_F", "CarFix_F"));
    add(Row("NCX", S("报修单查询"), "NFix").LAUNCH(OpenCarFixQry));
    add(Row("NV0", S("结算单"), "NFix").right("V0").Anew("TCarSettle_F", "CarSettle_F"));
    add(Row("NV2", S("结算单查询"), "NFix").LAUNCH(OpenQrybSettle));
    add(Row("NPrize", S("维修提成"), "NFix").submenu());
    add(Row("NVU", S("维修提成台帐"), "NPrize").right("VU").A("TFixPrize_F", "FixPrize_F").focus("eFix_Man"));
    add(Row("NVV", S("维修提成明细查询"), "NPrize").LAUNCH(OpenQryFixPrize));

    // 采购
    add(Row("NVY", S("车辆订购单"), "NB").right("VY").Anew("TCarPre_F", "CarPre_F"));
    add(Row("NBT", S("采购订单"), "NB").right("BT").Anew("TInDent_F", "Indent_F"));
    add(Row("NVL", S("供应商回执单"), "NB").right("VL").Anew("TReceipt_F", "Receipt_F"));
    // TInMemo_F also serves NBH and NED. InMode alone does not tell them apart: this row and NED
    // both use "1", and the kind letter, 'N' against 'I', makes the difference.
    add(Row("NBC", S("入库"), "NB").right("BC").A("TInMemo_F", "InMemoNew_F").in('N')
            .field("InMode", S("1")).hide("lRetireHint").press());
    add(Row("NBB", S("供应商档案"), "NB").right("BB").Anew("TSupplierComIn_F", "SupplierComIn_F"));
    // Turns the stock-in window into a return: kind 'Y', InMode "2", and the date, number, payment
    // and remark labels reworded. lRetireHint, hidden by NBC, is shown here to ask for negative
    // quantities. The press comes last, after the labels and mode are set.
    add(Row("NBH", S("采购退货"), "NB").right("BH").A("TInMemo_F", "InMemoDel_F").in('Y')
            .field("InMode", S("2"))
            .caption("lRetireHint", S("退货时数量请输入负数")).show("lRetireHint")
            .caption("lIn_Date", S("退货日期")).caption("lInWare_No", S("退货单号"))
            .caption("lAmtMode_ID", S("退货方式")).caption("lRemark", S("退货原因")).press());

    // 库存管理
    add(Row("NBJ", S("分店配货"), "NE").right("BJ").A("TOutMemo_F", "OutMemoPei_F")
            .call("SetupOutMemoGrid").out('D').text("eClientType_ID", S("02"))
            .field("OutMode", S("5")).press());
    // One of six rows on TOutMemo_F, told apart by OutMode: "5" for NBJ, "2" here, "3" for
    // NMateBad, "4" for NBI, and "1" for both NBD and NPosOut. The kind 'K' is marked to be set
    // before the window is created.
    add(Row("NBL", S("库间调拨"), "NE").right("BL").A("TOutMemo_F", "OutMemoKu_F").out('K', true)
            .call("SetupOutMemoGrid").field("OutMode", S("2")).text("eClientType_ID", S("00"))
            .show("eStorePos_ID").show("eStorePos_Name").show("lStorePos_ID")
            .caption("NQryToStore", S("调拨入库单查询")).show("NQryToStore")
            .call("SetupTransferMode").press());
    // No press here: the entry starts with one of three buttons (single item, all, by category),
    // and pOprHint tells the user to choose. The buttons and menus that do not apply to opening
    // stock are hidden.
    add(Row("NED", S("期初库存"), "NE").right("ED").A("TInMemo_F", "InMemoQICHU_F").in('I')
            .field("InMode", S("1"))
            .caption("btnAdd", S("单个&A")).hint("btnAdd", S("录入单个{goods}的期初库存"))
            .caption("btnAllIni", S("全部&T")).show("btnAllIni").hint("btnAllIni", S("录入全部{goods}的期初库存"))
            .caption("btnBigIni", S("按类别&B")).show("btnBigIni").hint("btnBigIni", S("按大类录入{goods}的期初库存"))
            .hide("NReceipt").hide("NIndent").hide("btnPrintIn").hide("btnQuickPrint")
            .readOnly("eSupplier_Com").text("pOprHint", S("录入请点击相应按钮")).own());
    add(Row("NBK", S("库存盘点"), "NE").right("BK").A("TChkIn_F", "ChkIn_F"));
    // Unlike NBL, btnAdd is pressed before the client type is filled in and SetupDamageMode is
    // called, so both act on the entry already begun.
    add(Row("NMateBad", S("报损"), "NE").right("X9").A("TOutMemo_F", "OutMemoBao_F").out('B', true)
            .call("SetupOutMemoGrid").field("OutMode", S("3")).press()
            .text("eClientType_ID", S("00")).call("SetupDamageMode"));
    // ApplyColumnVisibility is listed after the four layouts and the look, so it has the last word
    // on which columns show.
    add(Row("NEC", S("库存查询"), "NE").right("EC").A("TQryHaveNum_F", "QryHaveNum_F")
            .layout("dxDBGrid1").layout("dxDBGrid2").layout("dxDBGrid3").layout("dxDBGrid4")
            .look().call("ApplyColumnVisibility"));
    add(Row("NWarnRpt", S("预警"), "NE").submenu());
    add(Row("NWarn", S("库存预警"), "NWarnRpt").own());
    add(Row("NValidDateWarn", S("有效期预警"), "NWarnRpt").own());
    add(Row("NUnSalableWarn", S("滞销商品预警"), "NWarnRpt").LAUNCH(OpenQryUnSalable));

    // 销售
    add(Row("NBU", S("报价单"), "NF").right("BU").Anew("TOutPrice_F", "OutPrice_F"));
    add(Row("NP", S("销售合同"), "NF").submenu());
    add(Row("NVF", S("合同录入"), "NP").right("VF").Anew("TaPact_F", "aPact_F"));
    add(Row("N27", S("合同查询"), "NP").LAUNCH(OpenPactQry));
    add(Row("NVD", S("预留单"), "NF").right("VD").Anew("TaHold_F", "aHold_F"));
    // The same kind 'N' and OutMode "1" as NBD, set apart by PosFlag "Y" and SetupPosMode. As a C
    // row it has no key and no unit check, where NBD has both a key and Command's default check.
    add(Row("NPosOut", S("Pos前台收银"), "NF").right("BD").stock().C("TOutMemo_F")
            .field("PosFlag", S("Y")).out('N').hide("lRetireHint").field("OutMode", S("1")).press()
            .call("SetupPosMode").text("pCharge", S("F1=收现 F5=保存 F9=打印POS小票 ")).show("pCharge")
            .show("lPosSaleTitle").caption("NPosFaceSet", S("Pos界面参数设置")).show("NPosFaceSet")
            .own());
    add(Row("NBD", S("销售出库"), "NF").right("BD").stock().A("TOutMemo_F", "OutMemoNew_F")
            .call("SetupOutMemoGrid").out('N').hide("lRetireHint").field("OutMode", S("1")).press());
    add(Row("NClient", S("客户管理"), "NF").submenu());
    // Shares right BA with the client file NBA, so one right code governs both rows.
    add(Row("NInsiderQry", S("会员管理"), "NClient").right("BA").B("TInsiderQry_F", "InsiderQry_F", S("会员管理")));
    add(Row("NBA", S("客户档案"), "NClient").right("BA").Anew("TClientIn_F", "ClientIn_F"));
    add(Row("NClientScoreQry", S("客户积分查询"), "NClient").LAUNCH(ShowClientScore));
    add(Row("NWarnClientBirth", S("客户生日提醒"), "NClient").LAUNCH(OpenQryClientBirth));
    add(Row("NWarnClientEnd", S("会员到期提醒"), "NClient").LAUNCH(OpenQryClientEnd));
    add(Row("NClientVisit", S("客户回访"), "NClient").right("WU").Anew("TClientVisit_F", "ClientVisit_F"));
    add(Row("NClientVisitWarn", S("客户回访预警"), "NClient").LAUNCH(OpenClientVisitWarn));
    // DefaultQty is set to "-1" before the press, so the new entry begins with the negative
    // quantity that the hint asks for.
    add(Row("NBI", S("销售退货"), "NF").right("BI").A("TOutMemo_F", "OutMemoDel_F")
            .call("SetupOutMemoGrid").out('Y')
            .caption("lRetireHint", S("退货时数量为负数")).show("lRetireHint")
            .field("OutMode", S("4")).call("ShowSourcePaperMenus", "false")
            .caption("lOut_Date", S("退货日期")).caption("lOutBase_No", S("退货单号"))
            .caption("lAmtMode_ID", S("退货方式")).caption("lRemark", S("退货原因"))
            .field("DefaultQty", S("-1")).press());
    add(Row("NChangeCasher", S("收银员交班"), "NF").right("WG").C("TChangeCasher_F").noOthers().own());
    add(Row("NMateFlow", S("商品流向"), "NF").right("XJ").A("TMateFlow_F", "MateFlow_F"));

    // 财务
    add(Row("NIA", S("期初建帐"), "NG").A("TIniAmt_F", "IniAmt_F").own());
    // The press comes before the focus step, so the cursor is placed in a begun entry. NVP follows
    // the same pattern.
    add(Row("NBF", S("收入管理"), "NG").right("BF").A("TSupplierGet_F", "SupplierGet_F")
            .newCaption(S("收款&A")).press().focus("eEarnType_ID"));
    add(Row("NBF2", S("来款录入"), "NG").D(hooks::finance::OpenSupplyIn));
    add(Row("NBE", S("支出管理"), "NG").right("BE").A("TSupplierPay_F", "SupplierPay_F"));
    add(Row("NBE2", S("付款录入"), "NG").D(hooks::finance::OpenGoAmt));
    add(Row("N25", S("-"), "NG").separator());
    add(Row("NVP", S("业务员销售提成台帐"), "NG").right("VP").A("TSalePrize_F", "SalePrize_F")
            .newCaption(S("提成&A")).press().focus("eCo_Seller"));
    add(Row("NSaleInvoice", S("开票管理"), "NG").submenu());
    add(Row("NOutInvoiceQry", S("销售开票信息查询"), "NSaleInvoice").LAUNCH(OpenSaleInvoiceQry));
    add(Row("NOutInvoiceStat", S("销售开票信息统计表"), "NSaleInvoice").LAUNCH(OpenSaleInvoiceStat));
    add(Row("NIn_InvoiceQry", S("采购开票信息查询"), "NSaleInvoice").LAUNCH(OpenBuyInvoiceQry));
    add(Row("NIn_InvoiceStat", S("采购开票信息统计表"), "NSaleInvoice").LAUNCH(OpenBuyInvoiceStat));

    // 查询
    add(Row("NVW", S("领导查询..."), "NC").right("VW").A("TLeaderQry_F", "LeaderQry_F")
            .call("BuildQuestionTree").call("ShowDateFields"));
    // One hook serves several rows that differ only in the kind letter: OpenQryBillIn runs for 'A'
    // here, '3' in N38 and 'T' in N36, and OpenQryAuditor for the same three letters in NCA, N39
    // and N35.
    add(Row("NCI", S("进货单据查询"), "NC").in('A').LAUNCH(OpenQryBillIn));
    add(Row("NCA", S("进货明细查询"), "NC").in('A').LAUNCH(OpenQryAuditor));
    add(Row("N37", S("调拨入库单"), "NC").submenu());
    add(Row("N38", S("按单据查询"), "N37").in('3').LAUNCH(OpenQryBillIn));
    add(Row("N39", S("按明细查询"), "N37").in('3').LAUNCH(OpenQryAuditor));
    add(Row("NCM", S("采购订单查询"), "NC").LAUNCH(OpenInDentQry));
    add(Row("NVM", S("供应商回执单查询"), "NC").LAUNCH(OpenReceiptQry));
    add(Row("N33", S("库存调整单"), "NC").submenu());
    add(Row("N36", S("按单据查询"), "N33").in('T').LAUNCH(OpenQryBillIn));
    add(Row("N35", S("按明细查询"), "N33").in('T').LAUNCH(OpenQryAuditor));
    add(Row("NCJ", S("销货单据查询"), "NC").out('A').LAUNCH(OpenQryBillOut));
    add(Row("NCB", S("销货明细查询"), "NC").out('A').LAUNCH(OpenQryOutMemo));
    add(Row("NCY", S("报价单查询"), "NC").LAUNCH(OpenOutPriceQry));
    add(Row("NCH", S("应收款查询"), "NC").LAUNCH(OpenQryShouldGet));
    add(Row("NCG", S("支出查询"), "NC").LAUNCH(OpenQrySupplierPayMemo));
    add(Row("N17", S("-"), "NC").separator());
    add(Row("NCC", S("客户查询"), "NC").LAUNCH(OpenQryClient));
    add(Row("NCD", S("供应商查询"), "NC").LAUNCH(OpenQrycSupplierCom));
    add(Row("NCL", S("库存盘点查询"), "NC").LAUNCH(OpenChkQry));
    add(Row("NCF", S("材料目录查询"), "NC").LAUNCH(OpenMaterialQuery));
    add(Row("NCE", S("单位信息查询"), "NC").LAUNCH(OpenQrycComUnit));
    add(Row("NCK", S("员工查询"), "NC").LAUNCH(OpenStuffQry));
    add(Row("NVQ", S("日志查询"), "NC").right("VQ").B("TsLogQry_F", "sLogQry_F", S("日志查询")));

    // 报表
    add(Row("NDB", S("统计报表"), "ND").right("DB").A("TBeginRpt_F", "BeginRptA_F")
            .field("RptMode", S("A")).call("BuildReportTree").call("ShowReportFilters"));
    add(Row("NDA", S("分析图表"), "ND").right("DA").A("TChart1_F", "Chart1_F"));

    // 门诊
    add(Row("NPreBook", S("门诊预约单"), "NDoorRec").right("WP").A("TPreBook_F", "PreBook_F"));
    add(Row("NRecRecipe", S("病历处方"), "NDoorRec").right("XQ").Anew("TRecRecipe_F", "RecRecipe_F"));
    add(Row("N45", S("病历处方查询"), "NDoorRec").LAUNCH(OpenRecRecipeQry));
    add(Row("NRecModal", S("病历模板"), "NDoorRec").D(hooks::clinic::EditRecModal));
    add(Row("NRecipe", S("验方查询"), "NDoorRec").LAUNCH(OpenRecipeQry));

    // GSP
    add(Row("NV9", S("GSP记录表"), "NGSP").right("V9").A("TBeginRpt_F", "BeginRptB_F")
            .field("RptMode", S("B")).call("BuildReportTree").call("ShowReportFilters"));
    add(Row("NGA", S("药品GSP规范报表"), "NGSP").right("V9").C("TGSPRpt_F"));
    add(Row("NMediCare", S("药品养护"), "NGSP").right("WP").A("TMediCare_F", "MediCare_F"));
    {
        // The column is hidden after the layout step that gspRegister() has already listed, so a
        // saved layout comes first and does not bring the column back.
        Row r = gspRegister("N10", S("库房温湿度记录"), "TgStoreRec_F", "gStoreRec_F");
        add(r.hideColumn("dxDBGrid1StorePos_ID"));
    }
    add(gspRegister("N11", S("员工业务培训记录"), "TgTrainRec_F", "gTrainRec_F"));
    add(gspRegister("N12", S("设备设施一览表"), "TgEquipment_F", "gEquipment_F"));
    add(gspRegister("N15", S("不合格药品登记表"), "TgNotQuaMedi_F", "gNotQuaMedi_F"));

    // 系统
    add(Row("MPassWord", S("修改密码"), "NSys").own());
    add(Row("NBak", S("数据库备份"), "NSys").own());
    add(Row("N46", S("软件系列转换"), "NSys").submenu());
    add(Row("NOutToOther", S("数据导出到其他系列"), "N46").C("TselZlvt_F"));
    add(Row("NInFromOther", S("从其他系列导入数据"), "N46").own());
    add(Row("NOutData", S("数据导出"), "NSys").submenu());
    add(exportRow("NEA", S("数据上传到总部"), "EA", 'C'));
    add(exportRow("NEF", S("分发出货数据到分部"), "EF", 'F'));
    add(Row("NOutSYS", S("导出系统表"), "NOutData").own());
    add(exportRow("NX5", S("导出给远端仓库"), "X5", 'K'));
    add(exportRow("NX7", S("导出给总部财务"), "X7", 'O'));
    add(Row("NInData", S("数据导入"), "NSys").submenu());
    add(Row("NEB", S("将分部数据汇总"), "NInData").right("EB").own());
    add(Row("NEG", S("从总部接收进货数据"), "NInData").right("EG").own());
    add(Row("NEH", S("其他单位库存查询"), "NInData").LAUNCH(OpenQryRemainNum));
    // Uses the same right EB as NEB, so granting one grants the other.
    add(Row("NInSys", S("导入系统表"), "NInData").right("EB").own());
    add(Row("NX6", S("导入远端仓库数据"), "NInData").right("X6").own());
    add(Row("NX8", S("导入总部财务数据"), "NInData").right("X8").own());
    add(Row("NQryRemoteLog", S("远端仓库日志查询"), "NInData").right("X6")
            .B("TskLogQry_F", "skLogQry_F", S("远端仓库日志查询")));
    add(Row("NPrinterSetup", S("打印机设置"), "NSys").own());
    add(Row("NAllcacu", S("计算器"), "NSys").submenu());
    add(Row("NCacu", S("常用计算器"), "NAllcacu").LAUNCH(ShowCalculator));
    add(Row("NTaxCacu", S("税费计算器"), "NAllcacu").LAUNCH(ShowTaxFeeCal));
    add(Row("NOprDiv", S("-"), "NSys").separator());
    add(Row("NPower", S("权限设置"), "NSys").submenu());
    // This row, NGroup, NClearDB, NRestore and NDBStruct are marked admin-only and carry no right
    // code.
    add(Row("NOperator", S("操作员设置"), "NPower").A("TOperator_F", "Operator_F").admin());
    add(Row("NGroup", S("操作员组权限"), "NPower").A("TsGroupPower_F", "sGroupPower_F").admin());
    add(Row("NClearDB", S("数据清理(清库)"), "NSys").own().admin());
    add(Row("N3", S("-"), "NSys").separator());
    add(Row("NRestore", S("恢复数据库"), "NSys").own().admin());
    add(Row("NDBStruct", S("升级数据库结构"), "NSys").own().admin());
    // This row and the next start hidden, as does N32 further down.
    add(Row("NCurNumZero", S("客户端连接数清零"), "NSys").own().hidden());
    add(Row("NQryAnalyZer", S("查询分析器"), "NSys").own().hidden());

    // 帮助
    add(Row("NShortHelp", S("快捷键帮助"), "NH").own());
    add(Row("NHelp", S("操作手册"), "NH").own());
    add(Row("NSoftSkin", S("界面风格"), "NH").submenu());
    add(Row("NXPStyle", S("XP风格"), "NSoftSkin").own());
    add(Row("NWindowsStyle", S("Windows经典"), "NSoftSkin").own());
    add(Row("NPic", S("界面背景图"), "NH").submenu());
    add(Row("NSelBack", S("选择背景..."), "NPic").own());
    add(Row("NCancelBack", S("取消背景"), "NPic").own());
    add(Row("NSetHomePage", S("设置首页链接"), "NPic").own());
    add(Row("NLinkHome", S("链接首页..."), "NPic").own());
    add(Row("NCascade", S("层叠"), "NH").own());
    add(Row("NHori", S("平铺"), "NH").own());
    add(Row("NVertical", S("垂直排列"), "NH").own());
    add(Row("NIcons", S("排列图标"), "NH").own());
    add(Row("N32", S("全部最小化"), "NH").own().hidden());
    add(Row("NAbout", S("关于"), "NH").own());
    return t;
}

} // namespace

const QList<Command>& mainMenuCommands()
{
    // Built on the first call and never changed afterwards, so references and pointers into it
    // stay valid. Building this late also lets the hook objects of other source files be
    // constructed first, as D() reads their names, provided nobody calls this during static
    // initialisation.
    static const QList<Command> table = build();
    return table;
}

const Command* findCommand(const QString& item)
{
    // Maps the item name to its position in the table. Names must be unique: with a duplicate,
    // insert() would keep the later row and the earlier one could not be found.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& t = mainMenuCommands();
        for (int i = 0; i < t.size(); ++i)
            h.insert(t[i].item, i);
        return h;
    }();
    const auto it = index.constFind(item);
    // An unknown name gives nullptr; names are compared with their case, so "nbc" does not find
    // "NBC".
    return it == index.constEnd() ? nullptr : &mainMenuCommands()[*it];
}

const QList<TopMenu>& topMenus()
{
    // The first text of each entry must equal the parent code used in build(), such as "NB" for
    // the purchase rows. The & marks the Alt key; the twelve letters differ, so each key opens one
    // menu.
    static const QList<TopMenu> menus = {
        {QStringLiteral("NA"), QStringLiteral("基础设置(&F)")},
        {QStringLiteral("NFix"), QStringLiteral("维修(&M)")},
        {QStringLiteral("NB"), QStringLiteral("采购(&I)")},
        {QStringLiteral("NE"), QStringLiteral("库存管理(&V)")},
        {QStringLiteral("NF"), QStringLiteral("销售(&O)")},
        {QStringLiteral("NG"), QStringLiteral("财务(&A)")},
        {QStringLiteral("NC"), QStringLiteral("查询(&Q)")},
        {QStringLiteral("ND"), QStringLiteral("报表(&T)")},
        {QStringLiteral("NDoorRec"), QStringLiteral("门诊(&R)")},
        {QStringLiteral("NGSP"), QStringLiteral("GSP(&G)")},
        {QStringLiteral("NSys"), QStringLiteral("系统(&S)")},
        {QStringLiteral("NH"), QStringLiteral("帮助(&H)")},
    };
    return menus;
}

} // namespace menu
