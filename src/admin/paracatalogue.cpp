/*
 * Holds the parameter dialog as a constant table of rows and answers lookups on it. buildCatalogue
 * fills the table once through a builder whose current page and group are stamped on each row, so
 * the order of statements there decides both the order and the placement of controls. find and
 * radiosOf hand out pointers into that one table, which stay valid because it is never changed
 * after it is built. Pages, group boxes and labels are separate tables tied to the rows by name
 * only, so a renamed page or group must be changed in every table that mentions it.
 */
#include "admin/paracatalogue.h"

#include <QHash>
#include <cstring>

namespace admin::para {

// Null items, as on a check box or an edit, give an empty list. "55mm|75mm" gives the two entries
// 55mm and 75mm in that order.
QStringList Control::itemList() const
{
    return items ? QString::fromUtf8(items).split(QLatin1Char('|')) : QStringList();
}

// Works on a copy, so the stored caption keeps its marks and can be filled again with other words.
// "自动计算销售{A}" with the discount word 折扣 becomes "自动计算销售折扣". A null caption gives an empty text.
QString Control::captionWith(const QString& goodsWord, const QString& agioWord) const
{
    QString c = QString::fromUtf8(caption ? caption : "");
    c.replace(QLatin1String("{G}"), goodsWord);
    c.replace(QLatin1String("{A}"), agioWord);
    return c;
}

namespace {

// Rows are written page by page; the builder carries the page and group.
struct CatalogueBuilder {
    std::vector<Control> rows;
    // Stays in force for the rows that follow until it is assigned again; null places a row
    // outside the pages.
    const char* page = nullptr;
    // Also stays in force, across a change of page too, so it has to be set back to null after the
    // last row of a box or the next rows land in that box.
    const char* group = nullptr;

    void add(const char* name, const char* caption, Kind kind, const char* key, const char* value, int maxLen,
             int lo, int hi, const char* items, unsigned marks)
    {
        // The values follow the field order of Control, with page and group slipped in after the
        // name. Several neighbouring fields share the type const char*, so a swapped pair would
        // still compile and put texts in the wrong fields.
        rows.push_back({name, page, group, caption, kind, key, value, maxLen, lo, hi, items, marks});
    }
    // Takes no value, since the kind itself fixes what is saved: "Y" or "N".
    void check(const char* name, const char* caption, const char* key, unsigned marks = 0)
    {
        add(name, caption, Kind::Check, key, nullptr, 0, 0, 0, nullptr, marks);
    }
    // Buttons of one box either share a key and differ in value, or each have their own key with
    // the value "Y". A button with a null key stores nothing itself and stands for the case where
    // no other button is chosen.
    void radio(const char* name, const char* caption, const char* key, const char* value, unsigned marks = 0)
    {
        add(name, caption, Kind::Radio, key, value, 0, 0, 0, nullptr, marks);
    }
    void edit(const char* name, const char* caption, const char* key, int maxLen, unsigned marks = 0)
    {
        add(name, caption, Kind::Edit, key, nullptr, maxLen, 0, 0, nullptr, marks);
    }
    // Takes both a length and items because the user may type a text that is not among the items;
    // list below needs no length, as nothing can be typed there.
    void combo(const char* name, const char* caption, const char* key, int maxLen, const char* items,
               unsigned marks = 0)
    {
        add(name, caption, Kind::Combo, key, nullptr, maxLen, 0, 0, items, marks);
    }
    void list(const char* name, const char* caption, const char* key, const char* items, unsigned marks = 0)
    {
        add(name, caption, Kind::List, key, nullptr, 0, 0, 0, items, marks);
    }
    // Has no marks parameter and passes 0, so a spin box that must start hidden or disabled has to
    // be written with add. Callers give the range first, then the optional length.
    void spin(const char* name, const char* caption, const char* key, int lo, int hi, int maxLen = 0)
    {
        add(name, caption, Kind::Spin, key, nullptr, maxLen, lo, hi, nullptr, 0);
    }
};

// Adding a row here is enough for catalogue, find and radiosOf to see it. Its name must be unique
// and its page and group must be those in force at that point, so insert it inside the right block
// rather than at the end.
std::vector<Control> buildCatalogue()
{
    CatalogueBuilder b;
    const unsigned SH = StartHidden, SD = StartDisabled;

    b.page = "tsPara";
    b.check("cbHandleManIsOpr", "经手人锁定为登录人", "HandleManIsOpr");
    b.check("cbRptManIsOpr", "制表人锁定为登录人", "RptManIsOpr");
    b.check("cbViewValid_Date", "显示有效期,入库时提前", "ViewValid_Date");
    b.spin("cInWarnMonth", "月预警", "InWarnMonth", -1000, 1000, 4);
    // ShownOnly together with SH means this is not saved as "Y" while it is still hidden, even
    // when it is ticked; something has to show it first.
    b.check("cbViewCreate_Date", "显示生产日期", "ViewCreate_Date", ShownOnly | SH);
    b.check("cbViewChkMan", "显示质检员", "ViewChkMan");
    b.check("cbViewAccMan", "显示会计人员", "ViewAccMan");
    b.check("cbViewKeepMan", "显示库管员", "ViewKeepMan");
    b.check("cbCheckedQryDate", "查询时日期范围默认为选中", "CheckedQryDate");
    b.check("cbQryDateToday", "查询时起始日期默认为今天", "QryDateToday");
    b.check("cbSupplierMustAudit", "审核过的供应商才能进货", "SupplierMustAudit");
    b.check("cbClientMustAudit", "审核过的客户才销售给商品", "ClientMustAudit");
    // All four audit rows start hidden, so the box has no visible row until they are shown.
    b.group = "GroupBox4";
    b.check("cbNeed_InAudit", "入库需要审核", "Need_InAudit", SH);
    b.check("cbNeedAudit", "出库需要审核", "NeedAudit", SH);
    b.check("cbAuditManEdit", "审核时允许修改审核人", "AuditManEdit", SH);
    b.check("cbAuditDateEdit", "审核时允许修改审核日期", "AuditDateEdit", SH);
    // Ends the box; without this the staff, payment and client rows below would be placed in the
    // audit box.
    b.group = nullptr;
    b.check("cbHideStuff", "隐含员工管理", "HideStuff");
    b.check("cbHideAmtMode", "隐含付款方式", "HideAmtMode");
    b.check("cbHideClient", "隐含客户管理", "HideClient");
    b.check("cbHideScore", "隐含会员积分", "HideScore");
    b.check("cbViewTraffic", "显示运输管理", "ViewTraffic");
    b.check("cbViewSeller", "显示业务员销售管理", "ViewSeller");
    b.check("cbViewPact", "显示合同管理", "ViewPact");
    b.check("cbStoreNull", "新建时仓库默认为空", "StoreNull");
    b.check("cbViewRow_Remark", "入/出库单显示备注列", "ViewRow_Remark");
    b.check("cbViewHold", "显示预留管理", "ViewHold");
    b.group = "gbHold";
    // Both day counts run from 1 to 99, so neither can be set to 0. The rows are independent:
    // nothing here keeps the default at or below the maximum.
    b.spin("cMaxHold_Days", "最大预留", "MaxHold_Days", 1, 99);
    b.spin("cDefHold_Days", "默认预留", "DefHold_Days", 1, 99);
    b.group = nullptr;
    b.check("cbOnlyCnMedi", "处方的中/西药根据大类名分别弹出", "OnlyCnMedi", SH);
    b.group = "gbScoreRate";
    // No key and the Default mark: this button is selected when EverySRate does not hold "Y". The
    // score rate edit sits in the same box but is not a radio, so radiosOf leaves it out.
    b.radio("rbUniteSRate", "", nullptr, nullptr, Default);
    b.edit("eScoreRate", "元积1分", "ScoreRate", 6, Decimal);
    b.radio("rbEverySRate", "每个商品一个积分", "EverySRate", "Y");
    b.group = nullptr;

    // The group is already null here, so changing the page alone is enough to start the next tab.
    b.page = "tsWarn";
    b.check("cbAutoWarn", "登录时弹出库存预警", "AutoWarn");
    b.check("cbAutoValidDateWarn", "登录时弹出有效期预警", "AutoValidDateWarn");
    b.check("cbDayRptOnLog", "登录时弹出销售日报", "DayRptOnLog");
    b.check("cbWarnClientBirth", "登录时弹出客户生日提醒", "WarnClientBirth");
    b.check("cbWarnClientEnd", "登录时弹出会员到期提醒", "WarnClientEnd");
    b.check("cbReVisitWarnOnLog", "登录时弹出客户回访预警", "ReVisitWarnOnLog");
    b.check("cbWarnUnSale", "登录时弹出滞销商品预警", "WarnUnSale");
    b.check("cbWarnGetDays", "登录时弹出收款预警(根据收款天数)", "WarnGetDays");
    b.check("cbCarCareWarn", "登录时弹出汽车保养预警", "CarCareWarn", SH);
    b.check("cbHideCrt_ValidWarn", "有效期预警里隐含生产日期", "HideCrt_ValidWarn");
    b.check("cbHideDic_ValidWarn", "有效期预警里隐含字典中有效期为0的", "HideDic_ValidWarn");
    b.check("cbSupplyCertWarn", "登录时弹出供应商营业执照到期预警", "SupplyCertWarn");
    b.check("cbSupplyPermitWarn", "登录时弹出供应商许可证到期预警", "SupplyPermitWarn");
    b.check("cbSupplyGSPWarn", "登录时弹出供应商GSP证到期预警", "SupplyGSPWarn");
    b.check("cbSupplyImpowerWarn", "登录时弹出供应商授权委托书到期预警", "SupplyImpowerWarn");
    b.check("cbClientCertWarn", "登录时弹出客户营业执照到期预警", "ClientCertWarn");
    b.check("cbClientPermitWarn", "登录时弹出客户许可证到期预警", "ClientPermitWarn");
    b.check("cbClientGSPWarn", "登录时弹出客户GSP证到期预警", "ClientGSPWarn");

    b.page = "tsMaterial";
    b.check("cbIsHideColor", "隐含颜色", "HideColor");
    b.check("cbHideWeight", "隐含重量", "HideWeight");
    b.check("cbHideDefOutNum", "隐含默认出库数量", "HideDefOutNum");
    b.check("cbHideFWItem", "隐含服务项目", "HideFWItem");
    b.check("cbViewCreate_Addr", "显示产地", "ViewCreate_Addr");
    b.check("cbSelfDef", "显示自设编号", "SelfDef");
    b.check("cbViewFactory_Code", "显示原厂编号", "ViewFactory_Code");
    b.check("cbPrnSelfDefNo", "报表中打印自设编号", "PrnSelfDefNo");
    b.check("cbViewAuthorNo", "显示批准文号", "ViewAuthorNo");
    b.check("cbAuthorNoOfIn", "入库时显示批准文号", "AuthorNoOfIn", SH);
    b.check("cbViewLowestPrice", "显示最低售价", "ViewLowestPrice");
    b.check("cbSellerLowPrice", "显示业务员提成底价", "SellerLowPrice");
    b.check("cbHideSellorRate", "隐含业务员提成比例", "HideSellorRate");
    b.check("cbHideSellorFix", "隐含业务员固定提成", "HideSellorFix");
    b.check("cbFourDir", "目录为四级(含中类)", "FourDir");
    b.check("cbViewPack", "显示包装管理", "ViewPack");
    b.check("cbBreakToTiny", "显示拆零管理", "BreakToTiny");
    b.check("cbAgentSale", "显示代销管理", "AgentSale");
    b.check("cbSelfMateTypeNo", "新建大类/小类时，编号可自行设置", "SelfMateTypeNo");
    b.check("cbViewPatternSame", "显示可替代型号", "ViewPatternSame");
    // The items are only suggestions, as another word of up to ten characters can be typed.
    // Trimmed keeps stray blanks around the word from being stored with it; the seller title below
    // is not trimmed.
    b.combo("eGoodsTitle", "商品称谓", "GoodsTitle", 10, "商品|产品|配件|物品|材料|物料|货物|货品", EnterNext | Trimmed);
    b.combo("eSellerTitle", "业务员称谓", "SellerTitle", 6, "业务员|销售员", EnterNext);
    // Three buttons each have their own key, and the fourth has none. With "Y" under InIsJobAgio
    // the second button is selected; with no "Y" under any of the three keys the selection falls
    // to cbDirePrice. Because the choice is spread over three keys, they have to be read and saved
    // together.
    b.group = "gbPriceMode";
    b.radio("cbViewInAgio", "进货价＝零售价×折扣", "ViewInAgio", "Y");
    b.radio("cbInIsJobAgio", "进货价＝批发价×折扣", "InIsJobAgio", "Y");
    b.radio("cbPerRetailPrice", "零售价＝进货价×(1+百分比)", "PerRetailPrice", "Y");
    b.radio("cbDirePrice", "直接录入各种价格", nullptr, nullptr, Default);
    b.group = nullptr;

    b.page = "tsFix";
    b.edit("eCarNoPre", "车牌号默认首字", "CarNoPre", 4);
    b.edit("eSettleAgio", "结算时默认折扣(0至1)", "SettleAgio", 4, Decimal);
    b.edit("eSettleWorkPrice", "结算时默认工时定额(>0)", "SettleWorkPrice", 4, Decimal);
    // From here to the end of the page the rows carry RepairOnly and are saved in that edition
    // only; the three edits above them do not carry it.
    b.check("cbSettle_Vis", "支持虚拟结算(结算时可虚拟配件)", "Settle_Vis", RepairOnly);
    b.check("cbWork_Price", "显示工时定额", "Work_Price", RepairOnly);
    b.check("cbBigFixNo", "大车报修单号按年度排行", "BigFixNo", RepairOnly);
    b.check("cbClientFixNo", "报修单号按客户类别分组排序", "ClientFixNo", RepairOnly);
    b.check("cbListMoreFix", "出库时未结算的报修单都弹出", "ListMoreFix", RepairOnly);
    b.check("cbRealSettle", "结算保存时询问是否真的结算？", "RealSettle", RepairOnly);
    b.check("cbOneFixToMutiOut", "一个报修单对应多个出库单，对应一个结算单", "OneFixToMutiOut", RepairOnly);
    // NeverShown as well, so the user cannot change it and the loaded value is written back. The
    // caption says the system sets it.
    b.check("cbStore_Fix", "出库与结算分开管理（隐含：用户不能设置，由系统自动设置）", "Store_Fix",
            RepairOnly | NeverShown);

    b.page = "tsListStyle";
    b.check("cbMutiStoreIn", "入库时\"一单多仓库\"", "MutiStoreIn");
    b.check("cbAutoRemarkIn", "入库时回带前一单据的\"说明\"", "AutoRemarkIn");
    b.check("cbViewBatch_No", "入库时录入批号(出库查询有批号)", "ViewBatch_No");
    // Same pairing as the production date on the first page: hidden at the start, and not saved as
    // "Y" until shown.
    b.check("cbViewFace_Quali", "入库时显示外观质量", "ViewFace_Quali", ShownOnly | SH);
    b.check("cbViewChk_Conclu", "入库时显示验收结论", "ViewChk_Conclu", ShownOnly | SH);
    b.check("cbViewFirstPrice", "入库显示首批进价", "ViewFirstPrice");
    b.check("cbInRealAmtNULL", "入库时实付金额默认为空", "InRealAmtNULL");
    b.check("cbHideChargeIn", "入库时隐含找零计算", "HideChargeIn");
    b.list("eInUnitPriceType", "入库单价默认为", "InUnitPriceType", "上次的入库单价|字典的进货价");
    b.check("cbViewPreRetailPrice", "入库时显示预定零售价", "ViewPreRetailPrice");
    // Starts disabled. Of its three items only "入库单价*系数" names a factor, and the next row holds
    // that factor.
    b.list("ePreRetailType", "默认为", "PreRetailType", "上次的预定零售价|入库单价*系数|字典的零售价", SD);
    // Starts both hidden and disabled, so making it usable takes two changes; showing it alone
    // leaves it locked.
    b.edit("ePreRetailPara", "系数", "PreRetailPara", 0, Decimal | SD | SH);
    b.check("cbViewPreJobPrice", "入库时显示预定批发价/会员价", "ViewPreJobPrice");
    // Here two of the four items name a factor, "预定零售价*系数" and "入库单价*系数", and both use the single
    // factor in the next row.
    b.list("ePreJobType", "默认为", "PreJobType", "上次的预定批发价|预定零售价*系数|入库单价*系数|字典的批发价", SD);
    b.edit("ePreJobPara", "系数", "PreJobPara", 0, Decimal | SD | SH);
    b.check("cbViewHaveNum", "入库时显示已有库存", "ViewHaveNum");
    b.check("cbViewReceipt", "显示供应商回执单管理", "ViewReceipt");
    b.check("cbUseSupplyType", "供应商按类别+省份编码", "UseSupplyType");
    b.check("cbViewTax", "显示采购明细税率", "ViewTax");
    b.check("cbHideInTax", "隐含采购税率", "HideInTax");
    b.check("cbPopIndentRemain", "录入采购订单时仅弹出有库存的", "PopIndentRemain");
    b.check("cbLowestBuyPrice", "录入采购订单时显示历史最低进价", "LowestBuyPrice");
    b.check("cbIndentNotReRow", "录入采购订单时商品不自动回带到下一行", "IndentNotReRow");
    b.check("cbValidDayNot01", "有效期只输入到月时不自动默认为01日", "ValidDayNot01");
    b.check("cbAutoValidToMonth", "生产日期自动算的有效期截至到月", "AutoValidToMonth");
    b.check("cbViewBuyMan", "入库时显示采购员", "ViewBuyMan");
    b.group = "GroupBox2";
    // The three buttons share one key: a stored "2" selects the second button, and a missing value
    // selects this one through Default. The values are what is stored, so renumbering them would
    // change the meaning of settings already saved.
    b.radio("cbIndentPrnNo1", "商品编号", "IndentPrnNo", "1", Default);
    b.radio("cbIndentPrnNo2", "自设编号", "IndentPrnNo", "2");
    b.radio("cbIndentPrnNo3", "原厂编号", "IndentPrnNo", "3");
    b.group = nullptr;

    b.page = "tsRemainNum";
    b.check("cbChkCostPrice", "库存盘点显示进货价", "ChkCostPrice");
    b.check("cbChkHoldAmt", "库存盘点显示库存金额", "ChkHoldAmt");
    b.check("cbChkRetailPrice", "库存盘点显示零售价", "ChkRetailPrice");
    b.check("cbListByBatNo", "按批号进行库存盘点", "ListByBatNo");
    b.check("cbChkValidDate", "库存盘点时显示有效期", "ChkValidDate");
    b.check("cbChkListHideCN0", "盘点清单中盘点数量为0的隐含", "ChkListHideCN0");
    b.check("cbPermitOut", "允许负库存", "PermitOut");
    b.check("cbHideOutStockWarn", "出库时屏蔽库存不足的提示", "HideOutStockWarn");
    b.check("cbHideRemainNum", "出库时隐含库存数量", "HideRemainNum");
    // This box holds check boxes and one edit but no radio, so its options can be combined and
    // radiosOf returns an empty list for it.
    b.group = "GroupBox1";
    b.check("cbOutRemainNum", "出库时弹出库存数(速度慢,多仓库时单行回带)", "OutRemainNum");
    b.check("cbOutMateFromDic", "出库时直接从字典库选择商品(快)", "OutMateFromDic");
    b.check("cbSellPopFW", "出库时输入", "SellPopFW");
    // Has no caption of its own: the check box above, "出库时输入", and the label lPopFW, "回车弹出服务项目",
    // read as one sentence around it.
    b.edit("ePopFwPre", "", "PopFwPre", 2, SD);
    b.check("cbOutHideInPrice", "弹出商品时隐含进货价", "OutHideInPrice");
    b.check("cbOutRidByOuted", "销售退货从已出库商品中选择", "OutRidByOuted");
    b.check("cbOutRidByClient", "销售退货只显示客户买过的商品", "OutRidByClient", SH);
    b.check("cbAutoPriorMate", "选择商品时自动定位到上次选择的商品", "AutoPriorMate");
    b.check("cbPrior30", "弹出商品时只显示前30条(加快速度)", "Prior30");
    b.check("cbCnAbbrLook", "汉字和简码都可快速查商品", "CnAbbrLook");
    b.check("cbPattern_Find", "支持规格型号快速检索", "Pattern_Find");
    b.check("cbBackMateNum", "按组选择商品时回带数量", "BackMateNum");
    b.check("cbOutPopDicRemark", "销售商品时弹出字典中的商品备注", "OutPopDicRemark");
    b.group = nullptr;

    b.page = "tsRule";
    b.check("cbAutoRemarkOut", "出库时回带前一单据的\"说明\"", "AutoRemarkOut");
    b.check("cbOBatchNo", "出库时录入批号(入库不再录入)", "OBatchNo");
    b.check("cbMutiStoreOut", "出库时\"一单多仓库\"", "MutiStoreOut");
    b.check("cbHideHandleMan", "出库时隐含经手人", "HideHandleMan");
    b.check("cbOutProtectMonth", "出库时显示保质/保修期", "OutProtectMonth");
    b.check("cbClientRemark", "出库时显示客户备注", "ClientRemark");
    b.check("cbOutNegNum", "出库时允许录入负的数量", "OutNegNum");
    b.check("cbOutRealAmtNULL", "出库时实收金额默认为空", "OutRealAmtNULL");
    b.check("cbHideRealAmt", "出库时隐含实收金额", "HideRealAmt");
    b.check("cbCacuFitPrice", "显示销售优惠金额", "CacuFitPrice");
    b.check("cbViewClientOwe", "出库时显示客户欠款", "ViewClientOwe");
    b.check("cbOutHisBuyAmt", "出库时显示客户历次购物总额", "OutHisBuyAmt");
    b.check("cbPriorSalePrice", "出库时显示上次售价", "PriorSalePrice");
    b.check("cbPriorPriceGet", "出库时自动回带客户上次售价", "PriorPriceGet");
    b.check("cbMustHighInPrice", "出库售价必须大于进货价", "MustHighInPrice");
    b.check("cbCursorToClient", "出库新建时光标定位到客户", "CursorToClient");
    b.check("cbOutHideClientType", "出库界面隐含客户类别", "OutHideClientType");
    b.check("cbViewBizType", "显示销售业务类型", "ViewBizType");
    b.check("cbViewOutTax", "显示销售税率", "ViewOutTax");
    b.check("cbOutMemoTax", "显示销售明细税率", "OutMemoTax");
    b.check("cbViewReceiveMan", "显示收货人", "ViewReceiveMan");
    // The {A} here and in the next row is filled by captionWith. The row after them spells out 折扣,
    // so its caption stays the same whatever the discount word is.
    b.check("cbCacuAgio", "自动计算销售{A}", "CacuAgio");
    b.check("cbOutViewAgio", "出库时显示自动计算{A}", "OutViewAgio");
    b.check("cbHideTotalOutAgio", "隐含销售总折扣", "HideTotalOutAgio");
    b.check("cbRidClientPrize", "支持客户返利(抹去零头)", "RidClientPrize");
    b.check("cbViewSaleProfit", "出库时显示销售毛利润", "ViewSaleProfit");
    b.check("cbOutInvoice", "出库票据号按客户排序", "OutInvoice");
    b.check("cbOutSaveHint", "出库保存时强制提示", "OutSaveHint");
    b.check("cbSellerFromStuff", "出库时业务员从员工表中选择", "SellerFromStuff", SH);
    b.check("cbViewMateFlow", "显示商品流向", "ViewMateFlow");
    b.check("cbGotoAgio", "出库时光标进入折扣", "GotoAgio");
    b.check("cbViewGetDays", "显示收款天数(多少天后向客户收款)", "ViewGetDays");
    b.check("cbNoOutNoIni", "出库保存前不显示新出库单号(快)", "NoOutNoIni");
    b.check("cbOutReCheckMan", "出库时显示复核员", "OutReCheckMan");
    b.check("cbJobHideRetail", "按批发价出库时隐含零售价", "JobHideRetail");
    b.check("cbORealAmtToNull", "出库应收为空时清空实收", "ORealAmtToNull");
    b.group = "GroupBox3";
    // One key with the values L, N and Y. Default sits on the middle button, so the fallback is
    // the retail price and not the first button of the box.
    b.radio("cbLowestPriceSale", "最低售价", "JobPriceSale", "L");
    b.radio("cbRetailPriceSale", "零售价", "JobPriceSale", "N", Default);
    b.radio("cbJobPriceSale", "批发价", "JobPriceSale", "Y");
    b.group = "gbArith";
    // F is the fallback when OutArith holds neither F nor B.
    b.radio("rbFirstOut", "先进先出", "OutArith", "F", Default);
    b.radio("rbBatchOut", "按批号", "OutArith", "B");
    b.group = nullptr;

    b.page = "tsAcc";
    b.check("cbAccDefAmt", "实收实付金额由财务后期录入", "AccDefAmt");
    b.check("cbSaleInvoiceNum", "开票管理(发票具体到商品)", "SaleInvoiceNum");
    b.check("cbOutViewInvoiceMemo", "出库新建时显示开票明细", "OutViewInvoiceMemo");
    b.check("cbZeroAmtToNull", "金额为0时显示为空", "ZeroAmtToNull");
    b.check("cbZeroNumToNull", "数量为0时显示为空", "ZeroNumToNull");
    b.check("cbOutNotAutoAmtMode", "出库时付款方式不自动更改", "OutNotAutoAmtMode");
    b.check("cbProfitRidCard", "利润额扣除刷卡费(信用卡)", "ProfitRidCard");
    // Starts disabled, like the invoice rate further down; each follows the check box that says
    // whether its rate is deducted from the profit.
    b.edit("eCardAgio", "刷卡扣点", "CardAgio", 4, Decimal | SD);
    b.check("cbProfitRidInvoice", "利润额扣除发票税", "ProfitRidInvoice");
    b.edit("eInvoiceRate", "发票税率", "InvoiceRate", 4, Decimal | SD);
    // Amounts keep at least two decimal places, while the quantities in the next row may go down
    // to none.
    b.spin("eAmtDigitNum", "金额保留", "AmtDigitNum", 2, 4);
    b.spin("eDigitNumOfNum", "数量保留", "DigitNumOfNum", 0, 4);

    b.page = "tsReci";
    b.check("cbReciNoPriorRec", "录入病历时不自动回带上一条记录", "ReciNoPriorRec");
    b.check("cbReciPreRePrice", "处方价格从入库预定零售价回带", "ReciPreRePrice");
    b.check("cbOutReciPrice", "出库导入处方时回带处方价格", "OutReciPrice");
    b.check("cbReciNotGHFee", "处方费用中不自动生成挂号费", "ReciNotGHFee");

    b.page = "tsSysModel";
    b.group = "gbSysModel";
    // The two buttons store "0" and "1" under SysModel, with the standard model as the fallback.
    // The labels beginning lStadard and lMini explain them and are placed in the same box.
    b.radio("rbStadard", "标准型", "SysModel", "0", Default);
    b.radio("rbMini", "简明型", "SysModel", "1");
    b.group = nullptr;
    b.check("cbAutoBakDB", "关闭程序时自动备份数据库", "AutoBakDB");
    // Folder, Display and Password rows have no helper, so they go through add with every field
    // written out. The zeros are the length and the range, which these kinds do not use.
    b.add("eAutoBakPath", "备份路径", Kind::Folder, "TrSetup.AutoBakPath", "B", 0, 0, 0, nullptr, SD);
    // A null key means there is no parameter behind this box: it only shows a text and has nothing
    // to save.
    b.add("eAutoBakFile", "", Kind::Display, nullptr, nullptr, 0, 0, 0, nullptr, 0);
    b.add("eUSER_DIR", "默认用户目录", Kind::Folder, "TrSetup.BakPath", "U", 0, 0, 0, nullptr, 0);
    b.check("cbNotHintBakDB", "关闭程序时不提示手工备份数据库", "NotHintBakDB");
    b.check("cbBak31Day", "备份文件按31天循环使用，防止产生过多的备份文件", "Bak31Day");
    b.check("cbHideZlqSoft", "不打印【Zelquin软件】标签", "HideZlqSoft");
    b.check("cbHideNavi", "隐含主界面的快捷导航栏", "HideNavi");
    b.check("cbLockAllScreen", "锁屏时为整个屏幕", "LockAllScreen");
    b.check("cbIsApp_Title", "系统标题", "IsApp_Title");
    // Starts disabled and without a caption; the check box in front of it supplies the wording.
    b.edit("eAppTitle", "", "AppTitle", 0, SD);
    b.group = "gbComDivMode";
    b.radio("rbMutiSubUnit", "多个分店", "ComDivMode", "M");
    // The second button carries Default, so a missing ComDivMode means K, not M.
    b.radio("rbRemoteStore", "仓库在远端", "ComDivMode", "K", Default);
    b.group = nullptr;

    b.page = "tsDevice";
    b.check("cbScanBar", "使用条码扫描枪", "ScanBar");
    b.check("cbSelfNoOnScan", "用自设编号代替条码录入", "SelfNoOnScan");
    b.check("cbHideCharge", "隐含收银管理(实收由财务后期录入时自动隐含)", "HideCharge");
    // This sheet and the two after it name tsDevice as their parent in pages(), which is how
    // onDevicePage counts their controls as part of the device page.
    b.page = "TabSheetPos";
    b.edit("eLPTPort", "POS打印机端口", "LPTPort", 0);
    b.check("cbPrnByNotepad", "直接调用系统打印", "PrnByNotepad");
    b.list("ePosSelStyle", "小票样式选择", "PosSelStyle", "1|2|3|4|5|6|7|8|9|10|11|12|13|14");
    b.list("ePosPageWidth", "小票纸宽", "PosPageWidth", "55mm|75mm");
    b.spin("ePosCopys", "小票打印份数", "PosCopys", 1, 100);
    b.spin("ePosNullNums", "小票结尾空行数", "PosNullNums", 1, 100);
    // Enter leads on from each of the next five rows; the last footer line has no EnterNext, so
    // the chain stops there.
    b.edit("ePosTitle1", "页首第1行", "PosTitle1", 32, EnterNext);
    b.edit("ePosTitle2", "页首第2行", "PosTitle2", 32, EnterNext);
    b.edit("ePosTail1", "页尾第1行", "PosTail1", 32, EnterNext);
    b.edit("ePosTail2", "页尾第2行", "PosTail2", 32, EnterNext);
    b.edit("ePosTail3", "页尾第3行", "PosTail3", 32, EnterNext);
    b.edit("ePosTail4", "页尾第4行", "PosTail4", 32);
    b.check("cbPrintPOSAfterSave", "保存销售单后自动打印小票", "PrintPOSAfterSave");
    b.check("cbPrnPOSNotCashBox", "打印小票时不开钱箱", "PrnPOSNotCashBox");
    b.check("cbPopCashForm", "收银时弹出大字体找零窗口", "PopCashForm");
    b.check("cbNonePopAmtView", "找零窗口关闭后不弹出金额显示窗口", "NonePopAmtView");
    b.check("cbPopSoundAmt", "语音报价", "PopSoundAmt");
    b.check("cbPosNoneSaleNo", "小票上不打印销售单号", "PosNoneSaleNo");
    b.check("cbPosNoneCasher", "小票上不打印收银员", "PosNoneCasher");
    b.check("cbPosNoneClient", "小票上不打印客户名称", "PosNoneClient");
    b.check("cbPosNoneScore", "小票上不打印会员积分", "PosNoneScore");
    b.check("cbPosTel", "小票上打印客户电话", "PosTel");
    b.check("cbPosAmtMode", "小票上打印付款方式", "PosAmtMode");
    b.page = "TabSheetView";
    // The sheet's single control is a keyless display, so this sheet adds nothing to what is
    // saved.
    b.add("MemoPosStyle", "", Kind::Display, nullptr, nullptr, 0, 0, 0, nullptr, 0);
    b.page = "TabSheetCash";
    b.edit("eCashBoxPort", "钱箱端口", "CashBoxPort", 0);
    b.check("cbCashBoxNotNullLine", "开钱箱时不打印空行", "CashBoxNotNullLine");
    b.combo("eCashBoxCMD", "开钱箱指令:", "CashBoxCMD", 0,
            "chr(27)+chr(112)+chr(07)|chr(27)+'p'+chr(07)|#27+'|w'+#45+#1|#27+'|w'+#45+#2|"
            "chr(27)+'p'+chr(0)+chr(60)+chr(255)|chr(27)+chr(112)+chr(0)+chr(48)|"
            "chr(27)+chr(112)+chr(0)+chr(50)+chr(150)|chr(27)+chr(112)+chr(0)+chr(50)+chr(200)");
    b.edit("eClientScreenPort", "顾显端口", "ClientScreenPort", 0);
    b.check("cbUseClientScreen", "启用顾客显示器", "UseClientScreen");
    b.check("cbOpenCashOnCS", "顾显显示时开钱箱", "OpenCashOnCS");
    b.check("cbNPForBox", "开钱箱需要密码  密码是", "NPForBox");
    b.add("cPosB_DWP", "", Kind::Password, "PosB_DWP", nullptr, 0, 0, 0, nullptr, 0);

    // Puts the last row outside the pages: onDevicePage answers false for it, and code that walks
    // the rows has to expect a null page. NeverShown keeps its loaded value unchanged.
    b.page = nullptr;
    b.check("cbLimitAccUser", "限制帐套使用人", "LimitAccUser", NeverShown);
    return b.rows;
}

} // namespace

// Built on the first call and kept for the rest of the program. Callers may hold references and
// pointers to rows, which would break if the vector were ever made to grow.
const std::vector<Control>& catalogue()
{
    static const std::vector<Control> rows = buildCatalogue();
    return rows;
}

// The index is also built once, on the first call, and stores addresses of rows in catalogue(). If
// two rows had the same name the later one would replace the earlier in the index. An unknown name
// gives null, so check the result before using it.
const Control* find(const QString& name)
{
    static const QHash<QString, const Control*> index = [] {
        QHash<QString, const Control*> h;
        for (const Control& c : catalogue())
            h.insert(c.objectName(), &c);
        return h;
    }();
    return index.value(name, nullptr);
}

// The names must match the page texts used in buildCatalogue exactly. A null parent marks a
// top-level tab; the last three entries are sheets inside tsDevice.
const std::vector<Page>& pages()
{
    static const std::vector<Page> p = {
        {"tsPara", " 基础 ", nullptr},       {"tsWarn", " 预警 ", nullptr},       {"tsMaterial", " 商品 ", nullptr},
        {"tsFix", " 维修 ", nullptr},        {"tsListStyle", " 采购 ", nullptr},  {"tsRemainNum", " 库存 ", nullptr},
        {"tsRule", " 销售 ", nullptr},       {"tsAcc", " 财务 ", nullptr},        {"tsReci", " 门诊 ", nullptr},
        {"tsSysModel", " 系统", nullptr},    {"tsDevice", " 设备 ", nullptr},     {"TabSheetPos", " POS机参数 ", "tsDevice"},
        {"TabSheetView", " 小票样式预览 ", "tsDevice"}, {"TabSheetCash", " 钱箱及顾显 ", "tsDevice"},
    };
    return p;
}

// Gives the boxes their captions only; which controls belong to a box is decided by the group
// field of the rows. gbHold has an empty caption, so its frame carries no title.
const std::vector<std::pair<const char*, const char*>>& groups()
{
    static const std::vector<std::pair<const char*, const char*>> g = {
        {"GroupBox4", "审核管理"},   {"gbHold", ""},          {"gbScoreRate", "会员积分比率"},
        {"gbPriceMode", "价格"},     {"GroupBox2", "采购订单打印方式"}, {"GroupBox1", "选择商品方式"},
        {"GroupBox3", "默认销售价格"}, {"gbArith", "出库算法"}, {"gbSysModel", "操作习惯"},
        {"gbComDivMode", "总部与分部的关系"},
    };
    return g;
}

// lStadard2 and lStadardHint are two halves of one sentence. The second contains {G}, and Label
// has no captionWith, so the code that shows it has to put the goods word in.
const std::vector<Label>& labels()
{
    static const std::vector<Label> l = {
        {"lPopFW", "tsRemainNum", "GroupBox1", "回车弹出服务项目"},
        {"lPreRetailPara", "tsListStyle", nullptr, "系数"},
        {"lPreJobPara", "tsListStyle", nullptr, "系数"},
        {"lOneFixNote", "tsFix", nullptr, " 注：这些出库单结算后，该保修单对应的多个出库单都会变为结算状态，慎用！"},
        {"lStadard2", "tsSysModel", "gbSysModel", "先设置"},
        {"lStadardHint", "tsSysModel", "gbSysModel", "{G}字典，然后进行入库、出库！"},
        {"lStadard1", "tsSysModel", "gbSysModel", "符合标准的操作流程和习惯，建议采用！"},
        {"lStadard3", "tsSysModel", "gbSysModel", "设置一次，以后只需选择代码不用录入汉字，减少了出错率！"},
        {"lMini1", "tsSysModel", "gbSysModel", "独特的自动记忆功能使您无需任何繁琐的期初设置！"},
        {"lMini2", "tsSysModel", "gbSysModel", "任何物品或计量单位您只需在初次使用时输入一次！"},
        {"lMini3", "tsSysModel", "gbSysModel", "系统就会自动记忆，使您免除了做期初设置的麻烦！"},
        {"lSysModelNote", "tsSysModel", nullptr, "注：操作习惯只需在系统初次使用时设置一次，设置好后建议不再变动！"},
        {"lAppTitleHint", "tsSysModel", nullptr, "重新登录后生效"},
        {"lPosHInt", "TabSheetPos", nullptr, "注：使用POS机时收银管理不能隐含"},
    };
    return l;
}

bool onDevicePage(const Control& c)
{
    // Must come before the loop, since strcmp cannot take a null page.
    if (!c.page)
        return false;
    // Names are compared by content, because equal literals need not share an address. cbScanBar
    // is on tsDevice itself and gives true; eLPTPort is on TabSheetPos, whose parent is tsDevice,
    // and gives true; cbAccDefAmt is on tsAcc, which has no parent, and gives false.
    for (const Page& p : pages())
        if (std::strcmp(p.name, c.page) == 0)
            return std::strcmp(p.name, "tsDevice") == 0 || (p.parent && std::strcmp(p.parent, "tsDevice") == 0);
    return false;
}

// Needs a non-null group, as it goes straight to strcmp. "gbScoreRate" gives rbUniteSRate and
// rbEverySRate without the edit between them; an unknown name gives an empty list. The pointers
// lead into catalogue() and are not the caller's to delete.
std::vector<const Control*> radiosOf(const char* group)
{
    std::vector<const Control*> r;
    for (const Control& c : catalogue())
        if (c.kind == Kind::Radio && c.group && std::strcmp(c.group, group) == 0)
            r.push_back(&c);
    return r;
}

} // namespace admin::para
