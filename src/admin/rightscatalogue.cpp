/*
 * Holds the catalogue of rights as two constant tables, pages and boxes, and answers questions
 * about it by scanning them. Each row carries a ShowRule, which shown() judges against a given
 * TSysPara, so the tables hold conditions and no results. A box points to its page by index, which
 * ties the Page enum to the row order of Pages(). The code a box grants isn't stored but cut from
 * its name by code(), and Find, Codes and RestrictionCodes all rely on that.
 */
#include "admin/rightscatalogue.h"

#include "core/tsyspara.h"

namespace admin::rights {

namespace {

using P = TSysPara;

// Rules, named as the parameter pages word them.
ShowRule is(QString P::*param, const char* value = "Y") { return {param, value, false, "", false}; }
// Shown while the parameter differs from the value, so a blank parameter shows the box: with
// HideClient empty, cBA appears. A rule made by is() would hide it in that case.
ShowRule unless(QString P::*param, const char* value = "Y") { return {param, value, true, "", false}; }
// The text lists edition numbers side by side, so "13" means edition 1 or edition 3, not thirteen.
ShowRule in(const char* editions) { return {nullptr, "", false, editions, false}; }
// Both conditions must hold: for inWith("4", &P::Store_Fix) the edition is 4 and Store_Fix is "Y".
ShowRule inWith(const char* editions, QString P::*param) { return {param, "Y", false, editions, false}; }
// Hides the box whatever the parameters say. Its row stays in the table, so Find and Codes still
// return its code, such as "EA" for cEA.
ShowRule never() { return {nullptr, "", false, "", true}; }

// The values are indexes into Pages(), so both must keep the same order: Medi is 9, and tsMedi is
// the row at index 9. A page inserted in one place only would move the boxes of the later pages to
// a wrong page.
enum Page { BaseSet, Fix, Buy, Remain, Sale, Acc, Qry, Rpt, Reci, Medi, Data, Price };

// Editions 1, 3 and 5, shared by the GSP page and the boxes for medicine goods, so that they
// change together.
const char* const kMedicine = "135";

} // namespace

// The tests run from the strongest down: never, then the edition, then the parameter. The first
// that fails hides the item, and a rule with nothing set, written {} in the tables, passes them
// all and shows it.
bool ShowRule::shown(const TSysPara& para) const
{
    // The bare name is the rule's own field; the helper function never() above lives in another
    // scope.
    if (never)
        return false;
    // An empty list means no limit and has to be skipped, because a search in it would fail for an
    // edition number and hide every box without an edition rule.
    if (*editions && !QByteArray(editions).contains(para.EditionNo))
        return false;
    // Comparing the match with unless turns the result round when unless is set. With ComDivMode
    // at "M", cEB gives true != false and is shown, while cX5 gives true != true and is hidden; so
    // these two never appear together.
    if (param)
        return (para.*param == QLatin1String(value)) != unless;
    return true;
}

QString RightBox::code() const
{
    // The length tells the two kinds of name apart: "cAA" has three characters and gives "AA",
    // "cbAU" has four and gives an empty string. Cutting "AU" out of the latter would tie the box
    // to the right that cAU already grants.
    const QString name = QLatin1String(box);
    return name.size() == 3 ? name.mid(1) : QString();
}

QString RightBox::captionFor(const QString& goodsWord) const
{
    // A caption without "%1" comes back unchanged, so callers can pass any row through here. With
    // the goods word 药品, "%1大类" becomes "药品大类".
    return QString::fromUtf8(caption).replace(QStringLiteral("%1"), goodsWord);
}

const std::vector<RightPage>& Pages()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // Page rules and box rules are separate: in edition 5 the page tsMedi is shown, but its box
    // cWT, which needs edition 1 or 3, is not.
    static const std::vector<RightPage> pages{
        {"tsBaseSet", " 基础设置 ", {}},
        {"tsFix", " 维修 ", in("4")},
        {"tsBuy", " 采购 ", {}},
        {"tsRemain", " 库存管理 ", {}},
        {"tsSale", " 销售 ", {}},
        {"tsAcc", " 财务 ", {}},
        {"tsQry", " 查询 ", {}},
        {"tsRpt", " 报表 ", {}},
        {"tsReci", " 门诊 ", in("1")},
        {"tsMedi", " GSP ", in(kMedicine)},
        {"tsData", " 数据 ", {}},
        {"tsPrice", " 价格权限 ", {}},
    };
    return pages;
}

const std::vector<RightBox>& Boxes()
{
    // Stands for the restriction field, to make those rows easy to spot. The fields are filled by
    // position, so a row that has a rule but is no restriction must spell out false before it.
    const bool R = true;
    // The rules store pointers to members of TSysPara, not the values found there. The table can
    // therefore be built once and still follow parameters that change later, since shown() reads
    // them at each call. The row order is also the order of the lists that Codes() and
    // RestrictionCodes() return.
    static const std::vector<RightBox> boxes{
        {"cAA", "单位信息", BaseSet},
        {"cAB", "参数设置", BaseSet},
        {"cAC", "代码维护", BaseSet},
        {"cAD", "%1使用状态设置", BaseSet},
        {"cA1", "%1大类", BaseSet},
        {"cbAU", "中类", BaseSet, false, is(&P::FourDir)},
        {"cA2", "%1小类", BaseSet},
        {"cA3", "计量单位", BaseSet},
        {"cA4", "%1字典", BaseSet},
        {"cA5", "仓库", BaseSet},
        {"cA6", "客户类别", BaseSet},
        {"cA7", "省份", BaseSet},
        {"cA8", "城市", BaseSet},
        {"cA9", "入会情况", BaseSet},
        {"cAQ", "教育程度", BaseSet},
        {"cAR", "职业", BaseSet, false, in(kMedicine)},
        {"cAS", "家庭结构", BaseSet},
        {"cAV", "收入类别", BaseSet},
        {"cAW", "支出类别", BaseSet},
        {"cAU", "颜色", BaseSet, false, unless(&P::HideColor)},
        {"cAZ", "代码导入", BaseSet},
        {"cAY", "代码导出", BaseSet},
        {"cAX", "清除%1代码", BaseSet},
        {"cEE", "员工管理", BaseSet},
        {"cAP", "付款方式", BaseSet},
        {"cAO", "成批修改%1", BaseSet},
        {"cV4", "运输方式", BaseSet, false, is(&P::ViewTraffic)},
        {"cV5", "剂型", BaseSet, false, in(kMedicine)},
        {"cV6", "业务类型", BaseSet, false, is(&P::ViewBizType)},
        {"cV1", "卡别", BaseSet},
        {"cV3", "服务项目", BaseSet, false, unless(&P::HideFWItem)},
        {"cVA", "供应商类别", BaseSet, false, is(&P::UseSupplyType)},
        {"cVX", "帐套管理", BaseSet},
        {"cW4", "结算方式", BaseSet},
        {"cW7", "成批设置%1使用状态", BaseSet},
        {"cWL", "打印价签", BaseSet},
        {"cWM", "禁止修改库存下限", BaseSet, R},
        {"cWX", "商品分类", BaseSet},
        {"cWY", "自设分类", BaseSet},
        {"cWZ", "药品分类", BaseSet, false, in(kMedicine)},
        {"cXI", "编辑商品组", BaseSet},
        {"cXN", "病历模板", BaseSet, false, in("1")},
        {"cXV", "禁止修改代码", BaseSet, R},
        {"cXW", "禁止删除代码", BaseSet, R},
        {"cXX", "禁止修改%1", BaseSet, R},
        {"cXY", "禁止删除%1", BaseSet, R},
        {"cY5", "禁止设计智能样式", BaseSet, R},

        {"cBW", "打印报修单", Fix},
        {"cBX", "报修单", Fix},
        {"cCX", "报修单查询", Fix},
        {"cV0", "结算单", Fix, false, inWith("4", &P::Store_Fix)},
        {"cV2", "结算单查询", Fix, false, inWith("4", &P::Store_Fix)},
        {"cB5", "打印结算单", Fix, false, inWith("4", &P::Store_Fix)},
        {"cVJ", "修改结算单", Fix, false, inWith("4", &P::Store_Fix)},
        {"cVU", "维修提成台帐", Fix, false, inWith("4", &P::Store_Fix)},
        {"cVV", "维修提成明细查询", Fix, false, inWith("4", &P::Store_Fix)},
        {"cXP", "删除结算单", Fix},

        {"cBB", "供应商档案", Buy},
        {"cBC", "入库单", Buy},
        {"cB1", "打印入库单", Buy},
        {"cBH", "采购退货", Buy},
        {"cBZ", "修改入库单", Buy},
        {"cBT", "采购订单", Buy},
        {"cBS", "打印订单", Buy},
        {"cBR", "修改订单", Buy},
        {"cV7", "入库审核", Buy, false, is(&P::Need_InAudit)},
        {"cVL", "供应商回执单", Buy, false, is(&P::ViewReceipt)},
        {"cVM", "修改供应商回执单", Buy, false, is(&P::ViewReceipt)},
        {"cVS", "供应商回执单查询", Buy, false, is(&P::ViewReceipt)},
        {"cCM", "采购订单查询", Buy},
        {"cVY", "车辆订购单", Buy, false, in("4")},
        {"cVZ", "车辆订购查询", Buy, false, in("4")},
        {"cW0", "删除入库单", Buy},
        {"cWA", "禁止编辑入库日期", Buy, R},
        {"cWE", "修改入库单的特殊项", Buy},
        {"cX3", "禁止修改入库数量", Buy, R},
        {"cXK", "供应商审核", Buy, false, is(&P::SupplierMustAudit)},
        {"cY0", "帐已结清后禁止修改", Buy, R},

        {"cBJ", "分店配货", Remain},
        {"cEC", "库存查询", Remain},
        {"cBK", "库存盘点", Remain},
        {"cED", "期初库存", Remain},
        {"cBL", "库间调拨", Remain},
        {"cVK", "修改期初库存", Remain},
        {"cWK", "禁止修改库存数量(自动找平库存)", Remain, R},
        {"cX9", "%1报损", Remain},
        {"cXA", "删除盘点单", Remain},
        {"cXH", "调整累计出库数量", Remain},

        {"cBD", "出库单", Sale},
        {"cB2", "打印出库单", Sale},
        {"cBI", "销售退货", Sale},
        {"cBA", "客户档案", Sale, false, unless(&P::HideClient)},
        {"cFA", "客户积分查询", Sale, false, unless(&P::HideClient)},
        {"cBY", "修改出库单", Sale},
        {"cBU", "报价单", Sale},
        {"cBV", "打印报价单", Sale},
        {"cBQ", "修改报价单", Sale},
        {"cV8", "出库审核", Sale, false, is(&P::NeedAudit)},
        {"cVD", "预留单", Sale, false, is(&P::ViewHold)},
        {"cVE", "修改预留单", Sale, false, is(&P::ViewHold)},
        {"cVB", "预留单查询", Sale, false, is(&P::ViewHold)},
        {"cCY", "报价单查询", Sale},
        {"cW1", "删除出库单", Sale},
        {"cW2", "结算后允许修改出库单", Sale, false, inWith("4", &P::Store_Fix)},
        {"cW6", "修改出库单的特殊项", Sale},
        {"cWB", "禁止编辑出库日期", Sale, R},
        {"cWF", "修改特殊项时允许修改实收金额", Sale},
        {"cWH", "调整钱箱金额", Sale, false, unless(&P::HideCharge)},
        {"cWG", "收银员交班", Sale, false, unless(&P::HideCharge)},
        {"cWJ", "销售营业额查询", Sale},
        {"cWI", "现金流水查询", Sale, false, unless(&P::HideCharge)},
        {"cWN", "禁止低于最低售价销售", Sale, R},
        {"cWO", "禁止修改销售单价和打折", Sale, R},
        {"cWU", "客户回访", Sale, false, unless(&P::HideClient)},
        {"cVF", "新建合同", Sale, false, is(&P::ViewPact)},
        {"cVH", "合同打印", Sale, false, is(&P::ViewPact)},
        {"cVG", "修改合同", Sale, false, is(&P::ViewPact)},
        {"cVC", "合同查询", Sale, false, is(&P::ViewPact)},
        {"cX4", "禁止修改出库数量", Sale, R},
        {"cXJ", "商品流向", Sale, false, is(&P::ViewMateFlow)},
        {"cbXK", "删除商品流向单", Sale, false, is(&P::ViewMateFlow)},
        {"cbXL", "修改商品流向单", Sale, false, is(&P::ViewMateFlow)},
        {"cXM", "客户积分清零", Sale},
        {"cXL", "客户审核", Sale, false, is(&P::ClientMustAudit)},
        {"cXZ", "帐已结清后禁止修改", Sale, R},
        {"cY1", "禁止直接开钱箱", Sale},

        {"cBF", "收入管理", Acc},
        {"cBE", "支出管理", Acc},
        {"cVP", "业务员销售提成台帐", Acc, false, is(&P::ViewSeller)},
        {"cVR", "修改来款录入明细", Acc},
        {"cCG", "支出查询", Acc},
        {"cCH", "收款查询", Acc},
        {"cW3", "修改付款录入明细", Acc},
        {"cW8", "禁止编辑收款日期", Acc, R},
        {"cW9", "禁止编辑付款日期", Acc, R},
        {"cWQ", "开票管理(销售发票)", Acc, false, is(&P::SaleInvoiceNum)},
        {"cWR", "销售开票信息查询", Acc, false, is(&P::SaleInvoiceNum)},
        {"cWS", "销售开票信息统计表", Acc, false, is(&P::SaleInvoiceNum)},
        {"cWV", "禁止编辑已保存过的实收金额", Acc, R},
        {"cXO", "禁止编辑已保存过的实付金额", Acc, R},
        {"cY2", "开票管理(采购发票)", Acc},
        {"cY3", "采购开票信息查询", Acc},
        {"cY4", "采购开票信息统计表", Acc},

        {"cCC", "客户查询", Qry},
        {"cCD", "供应商查询", Qry},
        {"cCE", "单位信息查询", Qry},
        {"cCF", "%1字典查询", Qry},
        {"cCI", "进货信息查询", Qry},
        {"cCJ", "销货信息查询", Qry},
        {"cCK", "员工查询", Qry},
        {"cCL", "库存盘点查询", Qry},
        {"cVQ", "日志查询", Qry},
        {"cVW", "领导查询...", Qry},
        {"cXG", "禁止将查询结果输出", Qry, R},

        {"cDA", "分析图表", Rpt},
        {"cDB", "统计报表", Rpt},
        {"cDD", "付款提示表", Rpt},
        {"cDE", "收款提示表", Rpt},
        {"cD2", "入库明细表", Rpt},
        {"cD3", "库存一览表", Rpt},
        {"cD4", "销售明细表", Rpt},
        {"cD5", "客户购物排行榜", Rpt},
        {"cD6", "%1销售排行榜", Rpt},
        {"cD7", "客户购物汇总表", Rpt},
        {"cD8", "销售情况汇总表", Rpt},
        {"cD9", "进销存一览表", Rpt},
        {"cDH", "现金收支日报", Rpt},
        {"cDI", "月份收支汇总表", Rpt},
        {"cDJ", "返厂退货清单", Rpt},
        {"cDK", "销售退货清单", Rpt},
        {"cD1", "库存预警", Rpt},
        {"cDL", "库存预售表", Rpt},
        {"cDM", "销售业绩表", Rpt},
        {"cDS", "业务员销售明细表", Rpt, false, is(&P::ViewSeller)},
        {"cDN", "代销销售汇总表", Rpt, false, is(&P::AgentSale)},
        {"cDO", "销售情况月份汇总表", Rpt},
        {"cDQ", "登录人员销售统计表", Rpt},
        {"cDR", "业务员销售排行榜", Rpt, false, is(&P::ViewSeller)},
        {"cDP", "登录人员销售日报", Rpt},
        {"cT0", "有效期预警", Rpt, false, is(&P::ViewValid_Date)},
        {"cT1", "代销销售明细表", Rpt, false, is(&P::AgentSale)},
        {"cVN", "采购销售一览表", Rpt},
        {"cVO", "客户购物数量表", Rpt},
        {"cW5", "销售利润表", Rpt},
        {"cWC", "入库日期预警", Rpt},
        {"cWD", "滞销商品预警", Rpt},

        {"cXQ", "病历处方", Reci},
        {"cXR", "修改病历处方", Reci},
        {"cXS", "删除病历处方", Reci},
        {"cXT", "病历处方查询", Reci},

        {"cV9", "GSP", Medi},
        {"cWP", "药品养护", Medi},
        {"cWT", "处方查询", Medi, false, in("13")},
        {"cX0", "登记处方", Medi, false, in("13")},
        {"cX1", "修改处方", Medi, false, in("13")},
        {"cX2", "删除处方", Medi, false, in("13")},

        {"cEA", "数据上传到总部", Data, false, never()},
        {"cEB", "将分部数据汇总", Data, false, is(&P::ComDivMode, "M")},
        {"cEG", "从总部接收进货数据", Data, false, never()},
        {"cEF", "分发出货数据到分部", Data, false, is(&P::ComDivMode, "M")},
        {"cEH", "其他单位库存查询（指其他单位通过数据导出传输过来的库存信息）", Data, false, never()},
        {"cVI", "禁止修改他人录入的业务数据", Data, R},
        {"cVT", "禁止浏览他人录入的业务数据", Data, R},
        {"cX5", "导出给远端仓库", Data, false, unless(&P::ComDivMode, "M")},
        {"cX6", "导入远端仓库数据", Data, false, unless(&P::ComDivMode, "M")},
        {"cX7", "导出给总部财务", Data, false, never()},
        {"cX8", "导入总部财务数据", Data, false, never()},
        {"cXC", "禁止浏览他人录入的客户信息", Data, R},
        {"cXB", "禁止修改他人录入的客户信息", Data, R},
        {"cXE", "禁止浏览其他业务员的客户信息", Data, R},
        {"cXD", "禁止修改其他业务员的客户信息", Data, R},
        {"cXF", "禁止浏览其他业务员的业务信息", Data, R},
        {"cXU", "禁止备份数据库", Data, R},

        {"cP1", "编辑/浏览 进货价", Price},
        {"cP2", "编辑/浏览 零售价", Price},
        {"cP3", "编辑/浏览 批发价", Price},
        {"cP5", "编辑/浏览 折扣", Price},
        {"cP4", "编辑/浏览 最低售价", Price},
        {"cP6", "查看利润", Price},
    };
    return boxes;
}

const RightBox* Find(const QString& code)
{
    // The empty check matters for an empty argument: without it, Find("") would return the cbAU
    // row, whose code is empty too. The comparison respects case. The pointer returned leads into
    // the static table, so it stays valid and must not be deleted.
    for (const RightBox& b : Boxes())
        if (!b.code().isEmpty() && b.code() == code)
            return &b;
    return nullptr;
}

QStringList Codes()
{
    // Show rules play no part here, so codes of boxes hidden under the present parameters are in
    // the list too.
    QStringList codes;
    for (const RightBox& b : Boxes())
        if (!b.code().isEmpty())
            codes << b.code();
    return codes;
}

QStringList RestrictionCodes()
{
    // There is no check for an empty code, unlike in Codes(). That works because the rows cbAU,
    // cbXK and cbXL are not restrictions; marking one as such would put an empty string in the
    // list.
    QStringList codes;
    for (const RightBox& b : Boxes())
        if (b.restriction)
            codes << b.code();
    return codes;
}

// These two have no row in Boxes(), so Find returns nullptr for them and Codes() leaves them out.
// Code that needs the full set of codes has to add this list.
QStringList AdminOnlyCodes() { return {QStringLiteral("C1"), QStringLiteral("C3")}; }

} // namespace admin::rights
