/*
 * Queries customers from V_aClient and runs the commands on them: score and purchase history,
 * editing, deletion and a workbook for mass messages. The constructor passes the declaration and
 * the reminder table to TPartnerQuery, whose overridden hooks here decide which fields and columns
 * show and whether a row may be deleted. System parameters and the edition drive the visibility
 * through one shared list. The window title tells the birthday reminder from the other uses, and
 * in that reminder the query is bracketed by steps that prepare the calendar field and write solar
 * dates back to aClient.
 */
#include "masterdata/tqryclient_f.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "core/tdbvar_guards.h"
#include "core/tmvars_format.h"
#include "core/tmvars_lunar.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/hooks/masterdata.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/xlsxbook.h"

using shared::FieldKind;
using shared::QueryField;

namespace {

bool clientMedicineEdition() { return SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5'; }
// Only the exact text "Y" counts as on; an empty value or a lower-case "y" is off.
bool clientParaOn(const QString& value) { return value == QLatin1String("Y"); }

const char* const kClientMemberFields[] = {"Enrollment_Name", "EnrollmentBeg_Date", "EnrollmentEnd_Date", "Leaguer_Card",
                                           "CardType_Name"};
// Hidden whatever the parameters say, but only as grid columns: ApplyFieldVisibility does not
// touch these names.
const char* const kClientAlwaysHidden[] = {"ComUnit_ID", "ComUnit_Name", "Enrollment_ID", "EduDegree_ID", "Metier_ID",
                                           "FamilyStructrue_ID", "FamilyMInclude_ID", "Province_ID", "City_ID"};

// The fields that parameters and the edition hide, with whether they are hidden now.
QList<QPair<QString, bool>> clientOptionalFields()
{
    // Built afresh from SysPara on each call, so the field list and the grid columns follow the
    // same conditions. With EditionNo '4', for example, Car_Type stays while GSPEnd_Date and
    // GSP_No are hidden; with '1' it is the other way round.
    QList<QPair<QString, bool>> out;
    auto add = [&out](const char* f, bool hidden) { out.append({QString::fromLatin1(f), hidden}); };
    add("Audit_CState", !clientParaOn(SysPara.ClientMustAudit));
    add("GSPEnd_Date", !clientMedicineEdition());
    add("GSP_No", !clientMedicineEdition());
    // HideScore works in the opposite sense to the other parameters here: "Y" hides the member
    // fields, while "Y" in the others reveals theirs.
    for (const char* f : kClientMemberFields)
        add(f, clientParaOn(SysPara.HideScore));
    add("Car_Type", SysPara.EditionNo != '4');
    add("Aim_Addr", !clientParaOn(SysPara.ViewTraffic));
    add("Receive_Man", !clientParaOn(SysPara.ViewTraffic));
    add("Un_Invoice", !clientParaOn(SysPara.SaleInvoiceNum));
    return out;
}

} // namespace

shared::QueryDeclaration TQryClient_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryClient_F");
    d.baseSql = QStringLiteral(" select * from V_aClient where 1=1 ");
    d.ownRecords = {{QStringLiteral("XC"), QStringLiteral("Input_Man1")}, {QStringLiteral("XE"), QStringLiteral("C_Seller")}};
    // Three customer types are shut out of every result. A row whose ClientType_ID is NULL drops
    // out as well, because in SQL a comparison with NULL is not true.
    d.fixedFilters = {QStringLiteral(" and ClientType_ID<>'00' and ClientType_ID<>'02' and ClientType_ID<>'04' "), {}};
    // Forwards its arguments unchanged to d.field, so a call that gives only name and caption
    // takes that method's defaults for the rest.
    auto f = [&d](auto&&... field) { d.field(field...); };
    const FieldKind code = FieldKind::Code;
    const FieldKind date = FieldKind::Date;
    f("Code_Status", "使用状态");
    f("Audit_CState", "审核状态");
    f("Client_ID", "客户编号");
    f("Client_Name", "客户", FieldKind::Text, true, QueryField::Count);
    f("GSPEnd_Date", "GSP/GMP有效期至", date);
    f("PermitEnd_Date", "许可证有效期至", date);
    f("C_Abbr", "客户简码");
    f("CardAdd_Amt", "充值总额", FieldKind::Number, true, QueryField::Sum);
    f("CardRemain_Amt", "卡内余额", FieldKind::Number, true, QueryField::Sum);
    f("Client_Kind", "客户种类");
    f("BirthDay", "生日", date);
    f("Birth_Cal", "生日历法");
    f("Cn_Birth", "对应阳历", date, false);
    f("ClientType_Name", "客户类别", code);
    f("Client_Property", "客户属性");
    f("CardType_Name", "卡别", code);
    f("EnrollmentBeg_Date", "入/续会起始日期", date);
    f("EnrollmentEnd_Date", "入/续会终止日期", date);
    f("Car_No", "车牌号");
    f("Car_Type", "车型");
    f("Leaguer_Card", "会员卡号");
    f("Province_Name", "省份", code);
    f("City_Name", "城市", code);
    f("Sex", "性别");
    f("EduDegree_Name", "教育程度", code);
    f("Metier_Name", "职业", code);
    f("Tel", "联系电话");
    f("Fax", "传真");
    f("Mobile", "手机");
    f("E_Mail", "E_Mail");
    f("Post_Addr", "通讯地址");
    f("PostNo", "邮编");
    f("Client_Com", "所在单位");
    f("Client_Duty", "职位");
    f("CertifiType_Name", "证件类型", code);
    f("IDcard", "证件号码");
    f("FamilyMInclude_Name", "家庭月收入", code);
    f("FamilyStructrue_Name", "家庭结构", code);
    f("Web_Addr", "网址");
    f("BalanceMode_Name", "结算方式", code);
    f("Enrollment_Name", "入会情况", code);
    f("Un_Invoice", "禁止开发票");
    f("Input_Man1", "录入人");
    f("Input_Date", "录入日期", date);
    f("Remark", "备注");
    f("Law_Man", "法人代表");
    f("Biz_Range", "经营范围");
    f("Client_Bank", "开户行");
    f("Bank_AccNo", "银行帐号");
    f("Tick_Level", "信用等级");
    f("License_No", "营业执照号");
    f("Permit_No", "许可证号");
    f("GSP_No", "GSP/GMP证号");
    f("LicenseEnd_Date", "营业执照有效期至");  // no date kind: a text condition
    f("StartCo_Date", "开始合作日期", date);
    f("linkMan_Name", "负责人");
    f("Agio_Rate", "默认折扣率", FieldKind::Number);
    f("C_Seller", "默认业务员");
    f("Receive_Man", "收货人");
    f("Aim_Addr", "收货目的地");
    f("ComUnit_Name", "单位名称", FieldKind::Text, false);
    f("ComUnit_ID", "单位编号", FieldKind::Text, false);
    f("City_ID", "城市编号", FieldKind::Text, false);
    f("Province_ID", "省份编号", FieldKind::Text, false);
    f("FamilyMInclude_ID", "家庭月收入编号", FieldKind::Text, false);
    f("FamilyStructrue_ID", "家庭结构编号", FieldKind::Text, false);
    f("Metier_ID", "职业编号", FieldKind::Text, false);
    f("EduDegree_ID", "教育程度编号", FieldKind::Text, false);
    f("Enrollment_ID", "入会情况编号", FieldKind::Text, false);
    return d;
}

// The table is built once, on the first call. It holds pointers to TSysPara members rather than
// day counts, so it does not freeze the parameter values of that moment. The first caption must
// stay identical to the text compared in birthdayReminder, or the lunar calendar steps are
// skipped.
const QList<masterdata::PartnerWarning>& TQryClient_F::warnings()
{
    static const QList<masterdata::PartnerWarning> rows{
        {QStringLiteral("客户生日提醒"), QStringLiteral("BirthDay"), QStringLiteral("ClientBirthDays"), &TSysPara::ClientBirthDays},
        {QStringLiteral("会员到期提醒"), QStringLiteral("EnrollmentEnd_Date"), QStringLiteral("ClientEndDays"),
         &TSysPara::ClientEndDays},
        {QStringLiteral("客户营业执照到期预警"), QStringLiteral("LicenseEnd_Date"), QStringLiteral("ClientCertEndDays"),
         &TSysPara::ClientCertEndDays},
        {QStringLiteral("客户经营许可证到期预警"), QStringLiteral("PermitEnd_Date"), QStringLiteral("ClientPermitEndDays"),
         &TSysPara::ClientPermitEndDays},
        {QStringLiteral("客户GSP/GMP证到期预警"), QStringLiteral("GSPEnd_Date"), QStringLiteral("ClientGSPEndDays"),
         &TSysPara::ClientGSPEndDays},
    };
    return rows;
}

TQryClient_F::TQryClient_F(QWidget* parent)
    : TPartnerQuery(declaration(),
                    {QStringLiteral("aClient"), QStringLiteral("Client_ID"), QStringLiteral("Client_Name"),
                     QStringLiteral("C_Abbr"), QStringLiteral("BA"), QStringLiteral("XL"), QStringLiteral("客户")},
                    warnings(), parent)
{
    addPartnerCommands();
    addCommand(QStringLiteral("btnScoreQry"), QStringLiteral("积分查询&S"), [this] { NScoreQryClick(); });
    addCommand(QStringLiteral("btnBuyHis"), QStringLiteral("客户历史&H"), [this] { NBuyHisClick(); });
    addMenuItem("NSetCodeStatus", QStringLiteral("设置使用状态"), [this] { NSetCodeStatusClick(); });
    addMenuItem("N1", QStringLiteral("更新简码"), [this] { UpdateAbbreviations(); });
    addMenuItem("NSendMsgAll", QStringLiteral("短信群发"), [this] { NSendMsgAllClick(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    addMenuItem("NScoreQry", QStringLiteral("会员积分查询"), [this] { NScoreQryClick(); });
    addMenuItem("NBuyHis", QStringLiteral("客户历史"), [this] { NBuyHisClick(); });
    // The separator goes in front of NBuyHis, so that item must already be in the menu. It is
    // named N2 so that ApplyFieldVisibility can find it and hide it together with the score item.
    QAction* line = gridMenu()->insertSeparator(gridMenu()->findChild<QAction*>(QStringLiteral("NBuyHis")));
    line->setObjectName(QStringLiteral("N2"));
    // Double-clicking takes the same path as the menu item, including its visibility test, so it
    // opens nothing while scores are hidden.
    connect(grid()->view(), &QTableView::doubleClicked, this, [this] { NScoreQryClick(); });
    FormCreate();
    FinishPartnerSetUp(clientParaOn(SysPara.ClientMustAudit), QStringLiteral("Audit_CState"));
}

// Buttons and menu items are set visible or hidden from the current parameters, whereas fields are
// only hidden, with no call here to bring one back. Each lookup tolerates a missing control.
void TQryClient_F::ApplyFieldVisibility()
{
    const bool audit = clientParaOn(SysPara.ClientMustAudit);
    const bool score = !clientParaOn(SysPara.HideScore);
    for (const char* name : {"btnAudit", "btnSetAuditState"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            b->setVisible(audit);
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnScoreQry")))
        b->setVisible(score);
    for (const char* name : {"NScoreQry", "N2"})
        if (QAction* a = gridMenu()->findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(score);
    for (const auto& [field, hidden] : clientOptionalFields())
        if (hidden)
            hideField(field);
}

// Applies the optional list to the grid, then the columns that are hidden in any case. A new
// optional field belongs in clientOptionalFields, which serves both this method and
// ApplyFieldVisibility.
void TQryClient_F::ApplyColumnVisibility()
{
    for (const auto& [field, hidden] : clientOptionalFields())
        if (hidden)
            hideColumn(field);
    for (const char* field : kClientAlwaysHidden)
        hideColumn(QString::fromLatin1(field));
    // The lunar birthday reminder shows the solar dates; elsewhere the column is not part of the list.
    if (!birthdayReminder())
        hideColumn(QStringLiteral("Cn_Birth"));
}

void TQryClient_F::UpdateCommandStates()
{
    enableOnRows({"NScoreQry", "btnSave", "btnScoreQry", "NBuyHis", "btnBuyHis", "NSendMsgAll", "btnDel", "btnAudit",
                  "btnEdit"});
}

// An exact match on the window title, so changing that title also changes how the birthday steps
// behave.
bool TQryClient_F::birthdayReminder() const { return windowTitle() == QStringLiteral("客户生日提醒"); }
// Any calendar choice other than 阳历 counts as lunar, an empty one included.
bool TQryClient_F::lunar() const { return birthdayReminder() && eBirth_Cal->currentText() != QStringLiteral("阳历"); }

// Prepares the birthday reminder and does nothing for the other warnings.
void TQryClient_F::BeforeWarningQuery()
{
    if (!birthdayReminder())
        return;
    // NULL equals nothing in SQL, so customers without a calendar are given 阳历 first; a condition
    // on Birth_Cal can then match them.
    TMVarsSql::ExecSqlTran(QStringLiteral(" update aClient set Birth_Cal='阳历' where Birth_Cal is NULL "));
    // The solar date column shows only for the lunar choice, since for 阳历 the birthday is already
    // a solar date.
    if (const int c = grid()->columnIndex(QStringLiteral("Cn_Birth")); c >= 0)
        grid()->setColumnVisible(c, lunar());
}

void TQryClient_F::AfterWarningQuery() { FillSolarBirthdays(); }

// Converts each listed birthday and gathers one update per customer into a single batch, run after
// the loop. The query is reloaded only if the batch succeeds, because the loop changes the table
// and not the rows already loaded. Outside the lunar reminder, or with no rows, it returns before
// the wait cursor is set.
void TQryClient_F::FillSolarBirthdays()
{
    if (!lunar() || query()->isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString unit = unitCondition();
    QString batch;
    for (int r = 0; r < query()->rowCount(); ++r) {
        const QString solar = TMVarsLunar::LunarToSolar(query()->value(r, QStringLiteral("BirthDay")).toDate());
        // A birthday with no solar equivalent is left out of the batch, and that customer's stored
        // Cn_Birth stays as it was.
        if (solar.isEmpty())
            continue;
        // The unit condition is joined straight after the quoted ID, so it has to bring its own
        // leading "and". It is read once before the loop and limits each update in the same way.
        batch += QStringLiteral("update aClient set Cn_Birth=") + SQLLang.Quote(solar) + QStringLiteral(" where Client_ID=")
            + SQLLang.Quote(query()->value(r, QStringLiteral("Client_ID")).toString().trimmed()) + unit + SQLLang.StmtSep;
    }
    if (TMVarsSql::ExecSqlTran(batch))
        query()->reload();
    QApplication::restoreOverrideCursor();
}

// The guard is asked before the editor opens, and a refusal ends the call. The ID serves only for
// that check; the editor itself receives the condition.
void TQryClient_F::OpenEditor(QChar mode, const QString& id, const QString& condition)
{
    if (!TDBVarGuards::CanEditClient(id))
        return;
    hooks::masterdata::EditClientOrUnit(mode, condition, QStringLiteral("03"));
}

// Returns true to refuse. The tests run from the card balance to the generated customer, then to
// use elsewhere and the right to edit, and the first that applies ends the method. The amounts
// come from the given row but the other values from the current one, so callers must pass the
// current row.
bool TQryClient_F::DeleteRefused(int row)
{
    const double added = TMVarsFormat::SafeStrToFloat(query()->value(row, QStringLiteral("CardAdd_Amt")).toString());
    const double remain = TMVarsFormat::SafeStrToFloat(query()->value(row, QStringLiteral("CardRemain_Amt")).toString());
    // Both amounts must be positive to refuse here. With 500 added and 20 left the customer is
    // kept; with 500 added and 0 left the later tests decide.
    if (added > 0 && remain > 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("此卡已充值，且卡內余额不为0，不能删除！"));
        return true;
    }
    // The text in Input_Man1 marks a customer created by a loan expense rather than entered by a
    // person.
    if (currentText(QStringLiteral("Input_Man1")) == QStringLiteral("借出款项")) {
        TMVarsMsg::ShowWarning(QStringLiteral("此客户由支出为借出款项时自动生成，不能删除！"));
        return true;
    }
    const QString id = currentText(QStringLiteral("Client_ID"));
    // The right to edit is asked only when the customer is not in use, as the || stops at the
    // first true.
    return TDBVarGuards::ClientInUse(id, unitCondition()) || !TDBVarGuards::CanEditClient(id);
}

// The menu item's visibility doubles as the permission test for the button, the menu and the
// double click, so hiding NScoreQry shuts all three. An empty customer ID also ends it.
void TQryClient_F::NScoreQryClick()
{
    QAction* item = gridMenu()->findChild<QAction*>(QStringLiteral("NScoreQry"));
    const QString id = currentText(QStringLiteral("Client_ID"));
    if (!item || !item->isVisible() || id.isEmpty())
        return;
    shared::ShowClientScore(id);
}

void TQryClient_F::NBuyHisClick()
{
    const QString id = currentText(QStringLiteral("Client_ID"));
    if (!id.isEmpty())
        shared::ShowClientHis(id, currentText(QStringLiteral("Client_Name")));
}

// Exports all rows of the loaded query, not just the selected one. A closed or empty query, a "no"
// to the question, or an empty file name ends it before anything is written.
void TQryClient_F::NSendMsgAllClick()
{
    if (!query()->isOpen() || query()->isEmpty())
        return;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要生成短信群发的Excel文件吗？")) != IDYES)
        return;
    const QString file = shared::AskExcelFile(QStringLiteral("短信群发信息") + TMVarsFormat::LogDate);
    if (file.isEmpty())
        return;
    QList<masterdata::MassMessageRow> rows;
    for (int r = 0; r < query()->rowCount(); ++r)
        rows.append({query()->value(r, QStringLiteral("Client_Name")).toString().trimmed(),
                     query()->value(r, QStringLiteral("ClientType_Name")).toString().trimmed(),
                     query()->value(r, QStringLiteral("Mobile")).toString().trimmed()});
    QString error;
    if (!masterdata::WriteMassMessageBook(file, rows, error))
        TMVarsMsg::ShowError(error);
}

namespace masterdata {

// Writes headings in row 1 and customers from row 2 on; sheet rows and columns count from 1, hence
// the c + 1. An empty list still gives a workbook with its headings. The result is that of the
// save, and the caller shows the error text when it is false.
bool WriteMassMessageBook(const QString& file, const QList<MassMessageRow>& rows, QString& error)
{
    XlsxBook book(file, true);
    const QStringList heads{QStringLiteral("英文称谓"), QStringLiteral("姓"), QStringLiteral("名"),
                            QStringLiteral("中文称谓"), QStringLiteral("类别"), QStringLiteral("移动电话")};
    for (int c = 0; c < heads.size(); ++c)
        book.text(1, c + 1, heads[c]);
    int r = 2;
    for (const MassMessageRow& row : rows) {
        // Every cell is text, so that a mobile number keeps its leading digits as typed.
        const QString cells[] = {QString(), row.name, row.name, QString(), row.type, row.mobile};
        for (int c = 0; c < 6; ++c)
            book.text(r, c + 1, cells[c]);
        ++r;
    }
    return book.save(error);
}

} // namespace masterdata
