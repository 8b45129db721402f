#pragma once
// Routines of the shared library: pickers, query launchers, tools, the navigator, the grid's
// spreadsheet export and the main window's utility commands. Filled by shared::registerShared().

#include <QChar>
#include <QString>
#include <QStringList>

#include "core/hook.h"

class QTableWidget;
class QWidget;
class TDataGrid;
class TMain_F;

namespace hooks::shared {

// Pickers: the chosen row (ID, name), empty when nothing was chosen.
inline Hook<QStringList()> PickComUnit{"TDBVar.PickComUnit", "单位信息"};
inline Hook<QStringList(const QString& typed)> PickOperator{"TDBVar.PickOperator", "操作员"};
// The goods picker (text, the caller's filter of and-terms, mode 'M', 'A', 'K', 'I' or 'F'); the
// chosen row in CodeResult.crFields. The field and list choices of this library open it through here.
inline Hook<void(const QString& text, const QString& filter, QChar mode)> PickGoods{"TDBVar.PickGoods", "商品选择"};

// The navigator panel owned by the main window (created at the first login), and where it shows:
// an MDI child, or a hidden normal window when hide is true. Silent when absent: the navigator
// only repeats commands of the menu and moves itself off the screen, so without it nothing is lost.
inline Hook<void(QWidget* mainWindow)> CreateNavigator{"TNavi_F.Create", "导航", HookBase::Absent::Silent};
inline Hook<void(bool hide)> ApplyHideNavi{"TNavi_F.ApplyHideNavi", "导航", HookBase::Absent::Silent};
// The navigator follows the parameters and the edition (after a restore).
inline Hook<void()> ApplyParas{"TNavi_F.ApplyParas", "导航", HookBase::Absent::Silent};
inline Hook<void()> ApplyEdition{"TNavi_F.ApplyEdition", "导航", HookBase::Absent::Silent};

// Query-form and warning launchers; each checks its own right.
inline Hook<void()> OpenQryBillOutWarn{"TDBVar.OpenQryBillOutWarn", "收款预警"};
inline Hook<void()> OpenQrySupplyCertWarn{"TDBVar.OpenQrySupplyCertWarn", "供应商营业执照到期预警"};
inline Hook<void()> OpenQrySupplyPermitWarn{"TDBVar.OpenQrySupplyPermitWarn", "供应商许可证到期预警"};
inline Hook<void()> OpenQrySupplyGSPWarn{"TDBVar.OpenQrySupplyGSPWarn", "供应商GSP证到期预警"};
inline Hook<void()> OpenQrySupplyImpowerWarn{"TDBVar.OpenQrySupplyImpowerWarn", "供应商授权委托书到期预警"};
inline Hook<void()> OpenQryClientCertWarn{"TDBVar.OpenQryClientCertWarn", "客户营业执照到期预警"};
inline Hook<void()> OpenQryClientPermitWarn{"TDBVar.OpenQryClientPermitWarn", "客户许可证到期预警"};
inline Hook<void()> OpenQryClientGSPWarn{"TDBVar.OpenQryClientGSPWarn", "客户GSP证到期预警"};
inline Hook<void()> OpenCarFixQryWarn{"TDBVar.OpenCarFixQryWarn", "汽车保养预警"};
inline Hook<void()> OpenCarFixQry{"TDBVar.OpenCarFixQry", "报修单查询"};
inline Hook<void()> OpenQrybSettle{"TDBVar.OpenQrybSettle", "结算单查询"};
inline Hook<void()> OpenQryFixPrize{"TDBVar.OpenQryFixPrize", "维修提成明细查询"};
inline Hook<void()> OpenQryUnSalable{"TDBVar.OpenQryUnSalable", "滞销商品预警"};
inline Hook<void()> OpenPactQry{"TDBVar.OpenPactQry", "合同查询"};
inline Hook<void()> ShowClientScore{"TDBVar.ShowClientScore", "客户积分查询"};
inline Hook<void()> OpenQryClientBirth{"TDBVar.OpenQryClientBirth", "客户生日提醒"};
inline Hook<void()> OpenQryClientEnd{"TDBVar.OpenQryClientEnd", "会员到期提醒"};
inline Hook<void()> OpenClientVisitWarn{"TDBVar.OpenClientVisitWarn", "客户回访预警"};
inline Hook<void()> OpenSaleInvoiceQry{"TDBVar.OpenSaleInvoiceQry", "销售开票信息查询"};
inline Hook<void()> OpenSaleInvoiceStat{"TDBVar.OpenSaleInvoiceStat", "销售开票信息统计表"};
inline Hook<void()> OpenBuyInvoiceQry{"TDBVar.OpenBuyInvoiceQry", "采购开票信息查询"};
inline Hook<void()> OpenBuyInvoiceStat{"TDBVar.OpenBuyInvoiceStat", "采购开票信息统计表"};
inline Hook<void()> OpenQryBillIn{"TDBVar.OpenQryBillIn", "进货单据查询"};
inline Hook<void()> OpenQryAuditor{"TDBVar.OpenQryAuditor", "进货明细查询"};
inline Hook<void()> OpenInDentQry{"TDBVar.OpenInDentQry", "采购订单查询"};
inline Hook<void()> OpenReceiptQry{"TDBVar.OpenReceiptQry", "供应商回执单查询"};
inline Hook<void()> OpenQryBillOut{"TDBVar.OpenQryBillOut", "销货单据查询"};
inline Hook<void()> OpenQryOutMemo{"TDBVar.OpenQryOutMemo", "销货明细查询"};
inline Hook<void()> OpenOutPriceQry{"TDBVar.OpenOutPriceQry", "报价单查询"};
inline Hook<void()> OpenQryShouldGet{"TDBVar.OpenQryShouldGet", "应收款查询"};
inline Hook<void()> OpenQrySupplierPayMemo{"TDBVar.OpenQrySupplierPayMemo", "支出查询"};
inline Hook<void()> OpenQryClient{"TDBVar.OpenQryClient", "客户查询"};
inline Hook<void()> OpenQrycSupplierCom{"TDBVar.OpenQrycSupplierCom", "供应商查询"};
inline Hook<void()> OpenChkQry{"TDBVar.OpenChkQry", "库存盘点查询"};
inline Hook<void()> OpenMaterialQuery{"TDBVar.OpenMaterialQuery", "材料目录查询"};
inline Hook<void()> OpenQrycComUnit{"TDBVar.OpenQrycComUnit", "单位信息查询"};
inline Hook<void()> OpenStuffQry{"TDBVar.OpenStuffQry", "员工查询"};
inline Hook<void()> OpenRecRecipeQry{"TDBVar.OpenRecRecipeQry", "病历处方查询"};
inline Hook<void()> OpenRecipeQry{"TDBVar.OpenRecipeQry", "验方查询"};
inline Hook<void()> OpenQryRemainNum{"TDBVar.OpenQryRemainNum", "其他单位库存查询"};

// Tools.
inline Hook<void()> ShowCalculator{"TDBVar.ShowCalculator", "常用计算器"};
inline Hook<void()> ShowTaxFeeCal{"TDBVar.ShowTaxFeeCal", "税费计算器"};
// The query windows' code-value picker: the chosen field and the typed code; the chosen row comes
// back in CodeResult.crFields ([0] the code, [1] the name), which stays empty when cancelled.
inline Hook<void(const QString& fieldName, const QString& typed)> PickFieldValue{"TDBVar.PickFieldValue", "代码值选择"};
// The query windows' spreadsheet export of a grid: file, title, subtitle, information line and the
// end marker under the rows. False when nothing was written.
inline Hook<bool(TDataGrid* grid, const QString& file, const QString& title, const QString& subTitle,
                 const QString& info, const QString& endMark)>
    GridToExcel{"TMVars.GridToExcel", "存成 EXCEL 文件"};
// Spreadsheet export of a grid to a file the user chooses: its title (also the suggested file
// name) and the subtitle under it.
inline Hook<void(TDataGrid* grid, const QString& title, const QString& subTitle)> DBGridToExcel{
    "TMVars.DBGridToExcel", "导出Excel"};

// Spreadsheet export of a string grid to a file the user chooses: the suggested file name, the
// subtitle and the title. False when nothing was written.
inline Hook<bool(QTableWidget* grid, const QString& fileName, const QString& subTitle, const QString& title)>
    StringGridToExcelFile{"TMVars.StringGridToExcelFile", "导出为Excel文件"};

// Main-window commands: user folder, window skins, background picture, home page, manual.
inline Hook<void(TMain_F* main)> N21Click{"TMain_F.N21Click", "打开用户目录"};
inline Hook<void(TMain_F* main)> NXPStyleClick{"TMain_F.NXPStyleClick", "XP风格"};
inline Hook<void(TMain_F* main)> NWindowsStyleClick{"TMain_F.NWindowsStyleClick", "Windows经典"};
inline Hook<void(TMain_F* main)> NSelBackClick{"TMain_F.NSelBackClick", "选择背景"};
inline Hook<void(TMain_F* main)> NCancelBackClick{"TMain_F.NCancelBackClick", "取消背景"};
inline Hook<void(TMain_F* main)> NSetHomePageClick{"TMain_F.NSetHomePageClick", "设置首页链接"};
inline Hook<void(TMain_F* main)> NLinkHomeClick{"TMain_F.NLinkHomeClick", "链接首页"};
inline Hook<void(TMain_F* main)> NHelpClick{"TMain_F.NHelpClick", "操作手册"};

} // namespace hooks::shared
