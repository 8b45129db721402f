/*
 * Builds the supplier edit form and carries values between its boxes, the loaded record and the
 * supplier rules that check and save them. Boxes are found by object name, so a box's name ties it
 * to the helpers that read and fill the panel. Checks and Write each take a fresh snapshot of the
 * boxes through form(). A change of category or province looks up its name and may propose an own
 * number. The tag on the own number box is shared state: -2 means the number is fixed, which stops
 * proposals and is passed on to the save.
 */
#include "masterdata/tsuppliercomin_f.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/msghost.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "masterdata/partnerboxes.h"
#include "masterdata/partnernumbers.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"

namespace masterdata {

namespace {

// Both the main Enter key and the keypad one count. The event type is tested first because the
// cast to QKeyEvent holds only for key events.
bool supplierEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<const QKeyEvent*>(event)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Decides whether the GSP number and its end date are shown: editions '1', '3' and '5' show them,
// others do not.
bool supplierGspEdition() { return SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5'; }

} // namespace

// The order matters: boxes are made, then shown or hidden, then connected, and FormCreate comes
// last, when the name box and the last box have been registered.
TSupplierComIn_F::TSupplierComIn_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TSupplierComIn_F"), QStringLiteral("cSupplierCom"), QStringLiteral("SupplierCom_ID")},
                    parent)
{
    btnBatAdd = SetUpPartnerBar(this);

    FormBuilder b(pBack, backGrid());
    eSupplierCom_ID = b.lineEdit("eSupplierCom_ID", QStringLiteral("供应商编号"));
    eSupplierCom_ID->setReadOnly(true);
    eSupplySelf_ID = b.lineEdit("eSupplySelf_ID", QStringLiteral("供应商编号"));
    eSupplySelf_ID->setReadOnly(true);
    eSupplyType_ID = AddCodeBox(b, "eSupplyType_ID", "eSupplyType_Name", QStringLiteral("供应商类别"), 2);
    eSupplyType_ID->setReadOnly(true);
    // AddCodeBox returns just the code box, so the name box beside it is fetched by its object
    // name.
    eSupplyType_Name = pBack->findChild<QLineEdit*>(QStringLiteral("eSupplyType_Name"));
    eProvince_ID = AddCodeBox(b, "eProvince_ID", "eProvince_Name", QStringLiteral("省份"), 5);
    eProvince_Name = pBack->findChild<QLineEdit*>(QStringLiteral("eProvince_Name"));
    eSupplierCom_Name = b.lineEdit("eSupplierCom_Name", QStringLiteral("供应商名称"), 0, 60);
    eS_Abbr = b.lineEdit("eS_Abbr", QStringLiteral("简码"), 0, 10);
    b.lineEdit("ecsPay_EndDays", QStringLiteral("付款期限(天数)"), 0, 10);
    b.lineEdit("elinkMan_Name", QStringLiteral("负责人"), 0, 30);
    b.lineEdit("eTel", QStringLiteral("联系电话"), 0, 40);
    b.lineEdit("eMobile", QStringLiteral("手机号"), 0, 40);
    b.lineEdit("ePostNo", QStringLiteral("邮编"), 0, 6);
    b.lineEdit("eFax", QStringLiteral("传真"), 0, 20);
    b.lineEdit("eE_Mail", QStringLiteral("电子邮箱"), 0, 60);
    b.lineEdit("eChair_Man", QStringLiteral("法人代表"), 0, 10);
    b.lineEdit("eProvider_Bank", QStringLiteral("开户行"), 0, 40);
    b.lineEdit("eBank_AccNo", QStringLiteral("银行帐号"), 0, 40);
    b.lineEdit("eFax_No", QStringLiteral("税号"), 0, 30);
    b.lineEdit("eWebAddr", QStringLiteral("网址"), 0, 30);
    b.lineEdit("ePost_Addr", QStringLiteral("通讯地址"), 0, 100);
    b.lineEdit("eReg_Amt", QStringLiteral("注册资金（万元）"));
    b.lineEdit("eLicense_No", QStringLiteral("营业执照号"), 0, 30);
    b.lineEdit("eDeal_Item", QStringLiteral("经营品种"), 0, 200);
    eStartCo_Date = b.lineEdit("eStartCo_Date", QStringLiteral("开始合作日期"), 0, 10);
    QToolButton* dateBtn = b.pickButton(eStartCo_Date);
    eS_Seller = b.lineEdit("eS_Seller", QStringLiteral("采购员"), 0, 10);
    b.lineEdit("ePermit_No", QStringLiteral("许可证号"), 0, 30);
    b.lineEdit("eGSP_No", QStringLiteral("GSP/GMP证号"), 0, 20);
    // Falls back to today when LogDate does not parse, so the end dates below start from a valid
    // day. They are counted in days, not calendar years: from 2023-03-01, 365 days lead to
    // 2024-02-29.
    const QDate logDate = TMVarsFormat::StrToDateDef(TMVarsFormat::LogDate).isValid() ? TMVarsFormat::StrToDateDef(TMVarsFormat::LogDate)
                                                                        : QDate::currentDate();
    b.dateEdit("eGSPEnd_Date", QStringLiteral("GSP/GMP有效期至"))->setDate(logDate.addDays(365));
    b.dateEdit("ePermitEnd_Date", QStringLiteral("许可证有效期至"))->setDate(logDate.addDays(365));
    b.dateEdit("eLicenseEnd_Date", QStringLiteral("营业执照有效期至"))->setDate(logDate.addDays(730));
    b.lineEdit("eImPower_Man", QStringLiteral("授权委托书人"), 0, 60);
    b.dateEdit("eImPower_Date", QStringLiteral("授权书有效期至"))->setDate(logDate.addDays(365));
    eRemark = b.lineEdit("eRemark", QStringLiteral("备注"), 0, 100);
    eCode_Status = b.make<QComboBox>("eCode_Status");
    eCode_Status->addItems({QStringLiteral("使用"), QStringLiteral("暂停")});
    AddLabelledBox(b, eCode_Status, QStringLiteral("使用状态"));
    eAudit_SState = b.make<QComboBox>("eAudit_SState");
    eAudit_SState->addItems({QStringLiteral("通过"), QStringLiteral("不通过"), QStringLiteral("未审核")});
    AddLabelledBox(b, eAudit_SState, QStringLiteral("审核状态"));

    // What the parameters and the edition show.
    const bool byType = SysPara.UseSupplyType == QLatin1String("Y");
    // With UseSupplyType at "Y", the own number, category and province replace the plain supplier
    // number. The two number boxes share one caption, so one of them is shown and the other
    // hidden.
    for (const char* n : {"eSupplySelf_ID", "lSupplySelf_ID", "lSupplyType_ID", "eSupplyType_ID", "eSupplyType_IDBtn",
                          "eSupplyType_Name", "lProvince_ID", "eProvince_ID", "eProvince_IDBtn", "eProvince_Name"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(n)))
            w->setVisible(byType);
    eSupplierCom_ID->setVisible(!byType);
    if (QWidget* l = findChild<QWidget*>(QStringLiteral("lSupplierCom_ID")))
        l->setVisible(!byType);
    for (const char* n : {"eGSP_No", "lGSP_No", "eGSPEnd_Date", "lGSPEnd_Date"})
        findChild<QWidget*>(QString::fromLatin1(n))->setVisible(supplierGspEdition());
    // form() tests this hidden state to decide whether the audit value is written, so showing the
    // box also turns that writing on.
    eAudit_SState->hide();
    findChild<QWidget*>(QStringLiteral("lAudit_SState"))->hide();

    // textChanged also fires when code sets the text, so picking, presetting and loading a code
    // run the same lookup as typing one.
    connect(eSupplyType_ID, &QLineEdit::textChanged, this,
            [this] { codeChanged(eSupplyType_ID, eSupplyType_Name, "cSupplyType", "SupplyType_ID", "SupplyType_Name"); });
    connect(eProvince_ID, &QLineEdit::textChanged, this,
            [this] { codeChanged(eProvince_ID, eProvince_Name, "cProvince", "Province_ID", "Province_Name"); });
    connect(findChild<QToolButton*>(QStringLiteral("eSupplyType_IDBtn")), &QToolButton::clicked, this, [this] {
        // The row tests false when nothing was picked, and the box then keeps its code.
        if (const PickedRow picked = shared::PickSupplyType(eSupplyType_ID->text(), QString()))
            PutPicked(eSupplyType_ID, picked.text("SupplyType_ID"));
    });
    connect(findChild<QToolButton*>(QStringLiteral("eProvince_IDBtn")), &QToolButton::clicked, this, [this] {
        if (const PickedRow picked = shared::PickCodeTable(eProvince_ID->text(), QStringLiteral("cProvince")))
            PutPicked(eProvince_ID, picked.text("Province_ID"));
    });
    connect(dateBtn, &QToolButton::clicked, this, [this] { PickDateInto(eStartCo_Date); });
    connect(btnBatAdd, &QPushButton::clicked, this, &TSupplierComIn_F::btnBatAddClick);
    setNameEdit(eSupplierCom_Name, eS_Abbr);
    setLastEdit(eRemark);
    FormCreate();
}

// A proposal is tried only when this code has a name. The other code may still be blank, which
// SuggestSelfSupplyNo tests for itself.
void TSupplierComIn_F::codeChanged(QLineEdit* box, QLineEdit* name, const char* table, const char* keyField,
                                   const char* nameField)
{
    LookupCodeName(box, name, table, keyField, nameField);
    if (!name->text().isEmpty())
        SuggestSelfSupplyNo();
}

// Replaces whatever the own number box holds. It tests the names rather than the codes, so an
// unknown or half-typed code leads to no proposal: with the category found and the province still
// blank it returns, and the number appears once the province name is found.
void TSupplierComIn_F::SuggestSelfSupplyNo()
{
    if (SysPara.UseSupplyType != QLatin1String("Y") || eSupplyType_Name->text().isEmpty() || eProvince_Name->text().isEmpty()
        || ControlTag(eSupplySelf_ID) == -2)
        return;
    eSupplySelf_ID->setText(ProposeSelfSupplyNo(eSupplyType_ID->text().trimmed(), eProvince_ID->text().trimmed()));
}

SupplierForm TSupplierComIn_F::form() const
{
    SupplierForm f;
    // Every mode other than 'A' is passed on as 'E', including viewing.
    f.mode = ch == QLatin1Char('A') ? QLatin1Char('A') : QLatin1Char('E');
    f.v = ReadPartnerBoxes(pBack);
    f.typeBoxes = SysPara.UseSupplyType == QLatin1String("Y");
    f.typeName = eSupplyType_Name->text();
    f.provinceName = eProvince_Name->text();
    // isHidden reports the box's own hidden flag, not whether the window is on screen, so the
    // answer is the same before the form is shown.
    f.writeAudit = !eAudit_SState->isHidden() || SysPara.SupplierMustAudit == QLatin1String("Y");
    f.ownNoFixed = ControlTag(eSupplySelf_ID) == -2;
    f.loadedType = m_loadedType;
    f.loadedProvince = m_loadedProvince;
    return f;
}

void TSupplierComIn_F::Checks(InputCheck& check)
{
    SupplierForm f = form();
    const std::optional<Fault> fault = CheckSupplierInput(f);
    // Written back before a fault is added, so these three boxes show what f holds after the check
    // even when the input is refused. Write reads the boxes again, so a value changed only in f
    // would not reach it.
    WritePartnerBoxes(pBack, f.v, {QStringLiteral("StartCo_Date"), QStringLiteral("csPay_EndDays"), QStringLiteral("Reg_Amt")});
    if (fault)
        AddPartnerFault(check, this, *fault);
}

void TSupplierComIn_F::PresetNew()
{
    m_loadedType.clear();
    m_loadedProvince.clear();
    // Must come before the codes are set below: with -2 left over from a loaded record, their
    // change signals would propose no number.
    SetControlTag(eSupplySelf_ID, 0);
    eStartCo_Date->setText(TMVarsFormat::LogDate);
    findChild<QLineEdit*>(QStringLiteral("ecsPay_EndDays"))->setText(QStringLiteral("15"));
    eSupplierCom_ID->setText(ProposeSupplierNo());
    // The codes of the last new record are reused only while the window is already open, for
    // entering several suppliers in a row.
    if (isVisible() && SysPara.UseSupplyType == QLatin1String("Y")) {
        eSupplyType_ID->setText(savedType);
        eProvince_ID->setText(savedProvince);
        setFirstEdit(eSupplyType_ID);
    }
    eCode_Status->setCurrentIndex(0);
}

bool TSupplierComIn_F::Write(QChar mode)
{
    SupplierForm f = form();
    // The name is looked up for a new record or while its box is enabled, and the question appears
    // only when it is taken. Any answer but yes returns to the name box and saves nothing.
    if ((mode == QLatin1Char('A') || eSupplierCom_Name->isEnabled()) && SupplierNameTaken(f)
        && TMVarsMsg::AskWarning(QStringLiteral("此供应商名称已存在，确实要保存吗？")) != IDYES) {
        TMVarsForms::SetFocusSelect(eSupplierCom_Name, true);
        return false;
    }
    if (mode == QLatin1Char('A')) {
        DefaultSupplierCodes(f);
        // Read after DefaultSupplierCodes has worked on f, so they match what is handed to the
        // save. They are kept even if that save fails.
        savedType = f.v.value(QStringLiteral("SupplyType_ID"));
        savedProvince = f.v.value(QStringLiteral("Province_ID"));
        // An empty result from SaveNewSupplier counts as a failed save.
        return !SaveNewSupplier(f).isEmpty();
    }
    return SaveSupplierChanges(f);
}

void TSupplierComIn_F::LoadRecord(const QVariantMap& record)
{
    if (record.isEmpty())
        return;
    // Category and province first: the stored own number wins over their proposal.
    LoadPartnerBoxes(pBack, record, {QStringLiteral("SupplierCom_ID"), QStringLiteral("SupplierCom_Name"), QStringLiteral("S_Abbr")});
    eSupplySelf_ID->setText(shared::RecordText(record, QStringLiteral("SupplySelf_ID")));
    // Taken from the boxes after loading; form() passes them on beside the current codes, so the
    // two can be compared.
    m_loadedType = eSupplyType_ID->text();
    m_loadedProvince = eProvince_ID->text();
    // A record with this Input_Man keeps its own number: the tag blocks later proposals and sets
    // ownNoFixed in form(). It is set after the stored number has been put in the box.
    if (shared::RecordText(record, QStringLiteral("Input_Man")).trimmed() == QStringLiteral("借入款项")) {
        eSupplySelf_ID->setReadOnly(true);
        SetControlTag(eSupplySelf_ID, -2);
    }
    findChild<QLineEdit*>(QStringLiteral("eReg_Amt"))->setText(TMVarsFormat::FormatAmtPlain(shared::RecordText(record, QStringLiteral("Reg_Amt"))));
    // Only a stored 暂停 selects the second entry; an empty or unknown status shows as 使用.
    eCode_Status->setCurrentIndex(shared::RecordText(record, QStringLiteral("Code_Status")).trimmed() == QStringLiteral("暂停") ? 1 : 0);
    if (SysPara.SupplierMustAudit != QLatin1String("Y"))
        eAudit_SState->setCurrentIndex(-1);
}

// Sends Enter from category to province to name, and from the start date to the buyer. Returning
// true ends the key there, so the base filter does not move the focus as well. With ch at '0' the
// base filter handles Enter.
bool TSupplierComIn_F::eventFilter(QObject* watched, QEvent* event)
{
    if (supplierEnter(event) && ch != QLatin1Char('0')) {
        if (watched == eSupplyType_ID) {
            TMVarsForms::SetFocusSelect(eProvince_ID, true);
            return true;
        }
        if (watched == eProvince_ID) {
            TMVarsForms::SetFocusSelect(eSupplierCom_Name, true);
            return true;
        }
        if (watched == eStartCo_Date) {
            // Enter is consumed even when the date does not pass, so the focus stays in the box.
            if (DateBoxPasses(eStartCo_Date))
                TMVarsForms::SetFocusSelect(eS_Seller, true);
            return true;
        }
    }
    return TRecordEditor::eventFilter(watched, event);
}

void TSupplierComIn_F::btnQryClick() { shared::OpenQrycSupplierCom(this); }

void TSupplierComIn_F::btnBatAddClick() { OpenPartnerBatch("TSupplierBat_F", QStringLiteral("成批新建供应商")); }

} // namespace masterdata
