/*
 * Queries suppliers from V_cSupplierCom and offers supply history, editing and deletion for the
 * current one. The declaration varies with a system parameter, and the constructor passes it to
 * TPartnerQuery together with the certificate warnings. After the commands are added, FormCreate
 * and FinishPartnerSetUp complete the form. The overridden hooks then hide what the audit
 * parameter or the edition rules out and say whether a supplier may be deleted.
 */
#include "masterdata/tqrycsuppliercom_f.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_guards.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "core/hooks/masterdata.h"
#include "shared/launchers/historypopups.h"

using shared::FieldKind;
using shared::QueryField;

namespace {

// The editions in which the GSP fields are shown; both visibility methods ask here, so they cannot
// disagree on the edition.
bool supplierMedicineEdition() { return SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5'; }

} // namespace

shared::QueryDeclaration TQrycSupplierCom_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQrycSupplierCom_F");
    d.baseSql = QStringLiteral(" select * from V_cSupplierCom where 1=1 ");
    d.ownRecords.clear();
    // Three supplier levels are shut out of every result, and a NULL Supplier_Level fails these
    // comparisons too.
    d.fixedFilters = {QStringLiteral(" and Supplier_Level<>'00' and Supplier_Level<>'02' and Supplier_Level<>'04' "), {}};
    // Kind and footer are optional, so most calls give only a name and a caption. Captions go
    // through fromUtf8 because they hold Chinese text, while field names are plain Latin-1.
    auto f = [&d](const char* field, const char* caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), QString::fromUtf8(caption), kind, true, footer});
    };
    const FieldKind code = FieldKind::Code;
    const FieldKind date = FieldKind::Date;
    f("Code_Status", "使用状态");
    f("Audit_SState", "审核状态");
    // Two numbers share the caption "供应商编号": only the one the list shows is declared, so that a
    // condition on the caption always reads that one.
    if (SysPara.UseSupplyType == QLatin1String("Y")) {
        // With "Y" in UseSupplyType, the type, the province and SupplySelf_ID are declared and
        // SupplierCom_ID is not. The history and delete commands still read SupplierCom_ID by name
        // in both cases, so the view has to keep supplying it.
        f("SupplyType_Name", "供应商类别", code);
        f("Province_Name", "省份", code);
        f("SupplySelf_ID", "供应商编号");
    } else {
        f("ClientType_Name", "供应商级别", code);
        f("SupplierCom_ID", "供应商编号");
    }
    f("SupplierCom_Name", "供应商名称", FieldKind::Text, QueryField::Count);
    f("GSPEnd_Date", "GSP/GMP有效期至", date);
    f("PermitEnd_Date", "许可证有效期至", date);
    // Takes the default text kind, unlike the expiry dates around it, so conditions treat it as
    // text.
    f("LicenseEnd_Date", "营业执照有效期至");
    f("ImPower_Man", "授权委托书人");
    f("ImPower_Date", "授权书有效期至", date);
    f("S_Abbr", "供应商简码");
    f("csPay_EndDays", "付款期限", FieldKind::Number);
    f("linkMan_Name", "负责人");
    f("Tel", "联系电话");
    f("Mobile", "手机");
    f("Post_Addr", "通讯地址");
    f("PostNo", "邮编");
    f("E_Mail", "电子邮箱");
    f("Fax", "传真");
    f("Chair_Man", "法人代表");
    f("Provider_Bank", "开户行");
    f("Bank_AccNo", "银行帐号");
    f("Fax_No", "税号");
    f("WebAddr", "网址");
    f("Reg_Amt", "注册资金(万元)", FieldKind::Number);
    f("License_No", "营执照号");
    f("Deal_Item", "经营品种");
    f("StartCo_Date", "开始合作日期", date);
    f("S_Seller", "采购员");
    f("Permit_No", "许可证号");
    f("GSP_No", "GSP/GMP证号");
    f("Remark", "备注");
    f("Input_Man", "录入人");
    f("Input_Date", "录入日期", date);
    return d;
}

// Built on the first call and kept for the life of the program. Each row joins a caption and a
// date field to a parameter name and a member pointer, which must refer to the same setting.
const QList<masterdata::PartnerWarning>& TQrycSupplierCom_F::warnings()
{
    static const QList<masterdata::PartnerWarning> rows{
        {QStringLiteral("供应商营业执照到期预警"), QStringLiteral("LicenseEnd_Date"), QStringLiteral("SupplyCertEndDays"),
         &TSysPara::SupplyCertEndDays},
        {QStringLiteral("供应商经营许可证到期预警"), QStringLiteral("PermitEnd_Date"), QStringLiteral("SupplyPermitEndDays"),
         &TSysPara::SupplyPermitEndDays},
        {QStringLiteral("供应商授权委托书到期预警"), QStringLiteral("ImPower_Date"), QStringLiteral("SupplyImpowerEndDays"),
         &TSysPara::SupplyImpowerEndDays},
        {QStringLiteral("供应商GSP/GMP证到期预警"), QStringLiteral("GSPEnd_Date"), QStringLiteral("SupplyGSPEndDays"),
         &TSysPara::SupplyGSPEndDays},
    };
    return rows;
}

TQrycSupplierCom_F::TQrycSupplierCom_F(QWidget* parent)
    : TPartnerQuery(declaration(),
                    {QStringLiteral("cSupplierCom"), QStringLiteral("SupplierCom_ID"), QStringLiteral("SupplierCom_Name"),
                     QStringLiteral("S_Abbr"), QStringLiteral("BB"), QStringLiteral("XK"), QStringLiteral("供应商")},
                    warnings(), parent)
{
    addCommand(QStringLiteral("btnSupHis"), QStringLiteral("供货历史&H"), [this] { NSupHisClick(); });
    addPartnerCommands();
    addMenuItem("NSupHis", QStringLiteral("供货历史"), [this] { NSupHisClick(); });
    addMenuItem("NSetCodeStatus", QStringLiteral("设置使用状态"), [this] { NSetCodeStatusClick(); });
    addMenuItem("N5", QStringLiteral("更新简码"), [this] { UpdateAbbreviations(); });
    // The double click, the button and the menu item all end in NSupHisClick, so its empty-ID
    // check covers the three of them.
    connect(grid()->view(), &QTableView::doubleClicked, this, [this] { NSupHisClick(); });
    FormCreate();
    FinishPartnerSetUp(SysPara.SupplierMustAudit == QLatin1String("Y"), QStringLiteral("Audit_SState"));
}

// Sets the audit buttons both ways but only hides fields. The conditions are written out again in
// ApplyColumnVisibility, so a change to one method needs the same change in the other, or a field
// and its column will differ.
void TQrycSupplierCom_F::ApplyFieldVisibility()
{
    const bool audit = SysPara.SupplierMustAudit == QLatin1String("Y");
    for (const char* name : {"btnAudit", "btnSetAuditState"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            b->setVisible(audit);
    if (!audit)
        hideField(QStringLiteral("Audit_SState"));
    if (!supplierMedicineEdition()) {
        hideField(QStringLiteral("GSPEnd_Date"));
        hideField(QStringLiteral("GSP_No"));
    }
}

// The grid's counterpart of ApplyFieldVisibility: the same three names under the same two
// conditions.
void TQrycSupplierCom_F::ApplyColumnVisibility()
{
    if (SysPara.SupplierMustAudit != QLatin1String("Y"))
        hideColumn(QStringLiteral("Audit_SState"));
    if (!supplierMedicineEdition()) {
        hideColumn(QStringLiteral("GSPEnd_Date"));
        hideColumn(QStringLiteral("GSP_No"));
    }
}

void TQrycSupplierCom_F::UpdateCommandStates()
{
    enableOnRows({"NSupHis", "btnSupHis", "btnDel", "btnAudit", "btnEdit", "btnSave"});
}

// Does nothing when the current supplier's ID is empty.
void TQrycSupplierCom_F::NSupHisClick()
{
    const QString id = currentText(QStringLiteral("SupplierCom_ID"));
    if (!id.isEmpty())
        shared::ShowSupplierHis(id, currentText(QStringLiteral("SupplierCom_Name")));
}

// The ID is left unused: the editor finds its supplier through the condition, and no editing guard
// is asked here.
void TQrycSupplierCom_F::OpenEditor(QChar mode, const QString&, const QString& condition)
{
    hooks::masterdata::EditSupplier(mode, condition, QStringLiteral("03"));
}

// Returns true to refuse. The row argument is ignored and both tests read the current row, so that
// must be the one about to be deleted.
bool TQrycSupplierCom_F::DeleteRefused(int)
{
    if (TDBVarGuards::SupplierInUse(currentText(QStringLiteral("SupplierCom_ID")), unitCondition()))
        return true;
    // This text in Input_Man marks a supplier created by a borrowing income entry, which must not
    // be deleted from here.
    if (currentText(QStringLiteral("Input_Man")) == QStringLiteral("借入款项")) {
        TMVarsMsg::ShowWarning(QStringLiteral("此供应商由收入为借入款项时自动生成，不能删除！"));
        return true;
    }
    return false;
}
