/*
 * Builds the customer editor over table aClient and carries a customer between its record, its
 * boxes and the save functions. The constructor creates the boxes under fixed object names, and
 * the wiring, loading, checking and saving code finds them again by those names. form() snapshots
 * the boxes into a ClientForm, which Checks completes and writes back before Write hands a fresh
 * snapshot to the database helpers. The mode in ch steers most side effects: in 'A' (new) a change
 * of customer type proposes a customer number and presets, and card numbers are proposed too.
 * Signals do much of this work, so the order in which code fills the boxes matters.
 */
#include "masterdata/tclientin_f.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "masterdata/partnerboxes.h"
#include "masterdata/partnernumbers.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/histories.h"
#include "shared/pickers/valuelists.h"

namespace masterdata {

namespace {

// Starts with " and " because it continues a condition that is already there. The type box's
// picker and the batch button share it, so neither offers types 00, 02 and 04.
const QString kClientTypeFilter = QStringLiteral(" and ClientType_ID<>'00' and ClientType_ID<>'02' and ClientType_ID<>'04' ");

// A code box, its table and where Enter goes from it (nullptr: the next control).
struct ClientCodeBox {
    // Object name of the code box. Without its leading 'e' it is also the key field of the table,
    // so the two names must stay in step.
    const char* box;
    const char* table;
    // Name column of the table. With an 'e' in front it gives the object name of the panel that
    // shows the name.
    const char* nameField;
    const char* enterTo;
};
// Each row needs its box, a button named after the box plus "Btn", and a name panel, all built
// before the wiring loop runs, because the loop uses the box without testing for null.
const ClientCodeBox kClientCodeBoxes[] = {
    {"eClientType_ID", "cClientType", "ClientType_Name", "eClient_Name"},
    {"eCardType_ID", "cCardType", "CardType_Name", "eClient_Name"},
    {"eBalanceMode_ID", "cBalanceMode", "BalanceMode_Name", "eProvince_ID"},
    {"eProvince_ID", "cProvince", "Province_Name", nullptr},
    {"eCity_ID", "cCity", "City_Name", nullptr},
    {"eEnrollment_ID", "cEnrollment", "Enrollment_Name", "eEnrollmentBeg_Date"},
    {"eEduDegree_ID", "cEduDegree", "EduDegree_Name", "eMetier_ID"},
    {"eMetier_ID", "cMetier", "Metier_Name", "eFamilyStructrue_ID"},
    {"eFamilyStructrue_ID", "cFamilyStructrue", "FamilyStructrue_Name", "eFamilyMInclude_ID"},
    {"eFamilyMInclude_ID", "cFamilyMInclude", "FamilyMInclude_Name", nullptr},
    {"eCertifiType_ID", "cCertifiType", "CertifiType_Name", "eIDcard"},
};

// Typed date boxes and where Enter goes from a valid one.
const std::pair<const char*, const char*> kClientDateChain[] = {{"eBirthDay", "eCertifiType_ID"},
                                                                 {"eEnrollmentBeg_Date", "eEnrollmentEnd_Date"},
                                                                 {"eEnrollmentEnd_Date", "eEduDegree_ID"},
                                                                 {"eStartCo_Date", "btnOK"}};

// The event type is tested first because the cast to QKeyEvent is valid only for key events.
// Key_Return is the main key and Key_Enter the one on the number pad.
bool clientEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<const QKeyEvent*>(event)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Drops the leading 'e', so "eCity_ID" gives "City_ID".
QString codeKeyField(const char* box) { return QString::fromLatin1(box).mid(1); }

} // namespace

// Works in a fixed order: build the boxes, hide what the parameters and edition leave out, connect
// the signals, then run FormCreate. The later steps look boxes up by name and need them to exist.
TClientIn_F::TClientIn_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TClientIn_F"), QStringLiteral("aClient"), QStringLiteral("Client_ID")}, parent)
{
    btnBatAdd = SetUpPartnerBar(this);

    // Falls back to today when LogDate does not parse, so the expiry dates computed from it below
    // start from a valid date.
    const QDate logDate = TMVarsFormat::StrToDateDef(TMVarsFormat::LogDate).isValid() ? TMVarsFormat::StrToDateDef(TMVarsFormat::LogDate)
                                                                        : QDate::currentDate();
    auto combo = [](FormBuilder& b, const char* name, const QString& label, const QStringList& items) {
        auto* c = b.make<QComboBox>(name);
        c->addItems(items);
        AddLabelledBox(b, c, label);
        return c;
    };
    // The pick button is found later as the box's name plus "Btn", for example "eCar_TypeBtn",
    // both for its click handler and for hiding it.
    auto withButton = [](FormBuilder& b, const char* name, const QString& label, int length) {
        QLineEdit* e = b.lineEdit(name, label, 0, length);
        b.pickButton(e);
        return e;
    };
    auto memo = [](FormBuilder& b, const char* name, const QString& label) {
        auto* m = b.make<QPlainTextEdit>(name);
        m->setMaximumHeight(48);
        AddLabelledBox(b, m, label);
        return m;
    };

    FormBuilder b(pBack, backGrid());
    eClientType_ID = AddCodeBox(b, "eClientType_ID", "eClientType_Name", QStringLiteral("客户类别"), 2);
    eClientType_ID->setReadOnly(true);
    eClientType_Name = pBack->findChild<QLineEdit*>(QStringLiteral("eClientType_Name"));
    eClient_ID = b.lineEdit("eClient_ID", QStringLiteral("客户编号"), 0, 12);
    eClient_ID->setReadOnly(true);
    eClient_Name = b.lineEdit("eClient_Name", QStringLiteral("客户名称"), 0, 80);
    eC_Abbr = b.lineEdit("eC_Abbr", QStringLiteral("简码"), 0, 10);
    b.lineEdit("eTel", QStringLiteral("联系电话"), 0, 60);
    b.lineEdit("eMobile", QStringLiteral("手机"), 0, 20);
    b.lineEdit("eFax", QStringLiteral("传真"), 0, 20);
    // A card number is spread over two boxes, a prefix of up to 9 characters here and a serial of
    // 6 beside it. SuggestCardNo and LoadRecord split the number, and form() reads both parts.
    eLeaguerCard_Pre = b.lineEdit("eLeaguerCard_Pre", QStringLiteral("会员卡号"), 0, 9);
    eLeaguerCard_Pre->setReadOnly(true);
    eLeaguer_Card = b.make<QLineEdit>("eLeaguer_Card");
    eLeaguer_Card->setMaxLength(6);
    // The builder has already moved on, so row() - 1 is the row just filled. The serial box goes
    // into its third column.
    backGrid()->addWidget(eLeaguer_Card, b.row() - 1, 2);
    eCardType_ID = AddCodeBox(b, "eCardType_ID", "eCardType_Name", QStringLiteral("卡别"), 5);
    eCardType_ID->setReadOnly(true);
    eCardType_Name = pBack->findChild<QLineEdit*>(QStringLiteral("eCardType_Name"));
    eC_Seller = withButton(b, "eC_Seller", QStringLiteral("默认业务员"), 10);
    eClient_Property = withButton(b, "eClient_Property", QStringLiteral("客户属性"), 100);
    btnClientProperty = b.button("btnClientProperty", QStringLiteral("√"));
    SetControlTag(btnClientProperty, -1);
    btnClientProperty->setToolTip(QStringLiteral("从客户表回带信息"));
    backGrid()->addWidget(btnClientProperty, b.row() - 1, 2);
    eClient_Kind = withButton(b, "eClient_Kind", QStringLiteral("客户种类"), 100);
    b.lineEdit("eAim_Addr", QStringLiteral("收货目的地"), 0, 80);
    b.lineEdit("eReceive_Man", QStringLiteral("收货人"), 0, 20);
    ePact_Prefix = b.lineEdit("ePact_Prefix", QStringLiteral("合同前缀"), 0, 5);
    eCode_Status = combo(b, "eCode_Status", QStringLiteral("使用状态"), {QStringLiteral("使用"), QStringLiteral("暂停")});
    eAudit_CState = combo(b, "eAudit_CState", QStringLiteral("审核状态"),
                          {QStringLiteral("通过"), QStringLiteral("不通过"), QStringLiteral("未审核")});
    eTick_Level = combo(b, "eTick_Level", QStringLiteral("信用等级"),
                        {QStringLiteral("好"), QStringLiteral("良好"), QStringLiteral("一般"), QStringLiteral("差")});
    eAgio_Rate = combo(b, "eAgio_Rate", QStringLiteral("默认折扣率"),
                       {QStringLiteral("0.6"), QStringLiteral("0.7"), QStringLiteral("0.8"), QStringLiteral("0.9"),
                        QStringLiteral("1.0")});
    eAgio_Rate->setEditable(true);
    // Checks the form of the rate, not its range: "0.85" and an empty box are accepted, "0.8.5" is
    // not. The box is editable, so rates outside the list can be typed.
    eAgio_Rate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), eAgio_Rate));
    backGrid()->addWidget(new QLabel(QStringLiteral("0.8是打八折"), pBack), b.row() - 1, 2);
    b.lineEdit("eWeb_Addr", QStringLiteral("网址"), 0, 60);
    b.lineEdit("eE_Mail", QStringLiteral("电子邮箱"), 0, 60);
    b.lineEdit("ePost_Addr", QStringLiteral("地址"), 0, 100);
    b.lineEdit("ePostNo", QStringLiteral("邮编"), 0, 6);
    eProvince_ID = AddCodeBox(b, "eProvince_ID", "eProvince_Name", QStringLiteral("省份"), 5);
    eCity_ID = AddCodeBox(b, "eCity_ID", "eCity_Name", QStringLiteral("城市"), 5);
    AddCodeBox(b, "eBalanceMode_ID", "eBalanceMode_Name", QStringLiteral("结算方式"), 2)->setReadOnly(true);
    cbUn_Invoice = b.checkBox("cbUn_Invoice", QStringLiteral("禁止开发票"));
    memo(b, "eRemark", QStringLiteral("备注"));

    pcClient = b.make<QTabWidget>("pcClient");
    backGrid()->addWidget(pcClient, b.row(), 0, 1, 3);
    auto* person = new QWidget(pcClient);
    person->setObjectName(QStringLiteral("tsPerson"));
    auto* company = new QWidget(pcClient);
    company->setObjectName(QStringLiteral("tsCompany"));
    pcClient->addTab(person, QStringLiteral(" 个人信息 "));
    pcClient->addTab(company, QStringLiteral(" 企业信息 "));

    // Each page has its own grid and builder, but findChild searches through all descendants, so
    // box() reaches these boxes from the window as it does those on pBack.
    FormBuilder p(person, new QGridLayout(person));
    AddCodeBox(p, "eCertifiType_ID", "eCertifiType_Name", QStringLiteral("证件类型"), 5);
    eCertifiType_ID = person->findChild<QLineEdit*>(QStringLiteral("eCertifiType_ID"));
    eIDcard = p.lineEdit("eIDcard", QStringLiteral("证件号码"), 0, 18);
    eSex = combo(p, "eSex", QStringLiteral("性别"), {QStringLiteral("男"), QStringLiteral("女")});
    withButton(p, "eBirthDay", QStringLiteral("生日"), 10);
    eBirth_Cal = combo(p, "eBirth_Cal", QString(), {QStringLiteral("阳历"), QStringLiteral("阴历")});
    AddCodeBox(p, "eEnrollment_ID", "eEnrollment_Name", QStringLiteral("入会情况"), 5);
    withButton(p, "eEnrollmentBeg_Date", QStringLiteral("入/续会起始日期"), 10);
    withButton(p, "eEnrollmentEnd_Date", QStringLiteral("入/续会终止日期"), 10);
    AddCodeBox(p, "eEduDegree_ID", "eEduDegree_Name", QStringLiteral("教育程度"), 5);
    AddCodeBox(p, "eMetier_ID", "eMetier_Name", QStringLiteral("职业"), 5);
    AddCodeBox(p, "eFamilyStructrue_ID", "eFamilyStructrue_Name", QStringLiteral("家庭结构"), 5);
    AddCodeBox(p, "eFamilyMInclude_ID", "eFamilyMInclude_Name", QStringLiteral("家庭月收入"), 5);
    p.lineEdit("eClient_Com", QStringLiteral("所在单位"), 0, 100);
    p.lineEdit("eClient_Duty", QStringLiteral("职位"), 0, 40);
    memo(p, "eIll_His", QStringLiteral("病史资料"));
    p.lineEdit("eCar_No", QStringLiteral("车牌号"), 0, 15);
    eCar_Type = withButton(p, "eCar_Type", QStringLiteral("车型"), 20);

    FormBuilder c(company, new QGridLayout(company));
    c.lineEdit("eClient_Bank", QStringLiteral("开户行"), 0, 40);
    c.lineEdit("eBank_AccNo", QStringLiteral("银行帐号"), 0, 40);
    c.lineEdit("eLicense_No", QStringLiteral("营业执照号"), 0, 30);
    // Counts days, not calendar years: from 2023-03-01, 730 days lead to 2025-02-28, and the 365
    // days used for the permit and GSP dates lead to 2024-02-29.
    c.dateEdit("eLicenseEnd_Date", QStringLiteral("营业执照有效期至"))->setDate(logDate.addDays(730));
    c.lineEdit("ePermit_No", QStringLiteral("许可证号"), 0, 30);
    c.dateEdit("ePermitEnd_Date", QStringLiteral("许可证有效期至"))->setDate(logDate.addDays(365));
    c.lineEdit("eGSP_No", QStringLiteral("GSP/GMP证号"), 0, 20);
    c.dateEdit("eGSPEnd_Date", QStringLiteral("GSP/GMP有效期至"))->setDate(logDate.addDays(365));
    c.lineEdit("elinkMan_Name", QStringLiteral("负责人"), 0, 30);
    c.lineEdit("eLaw_Man", QStringLiteral("法人代表"), 0, 80);
    memo(c, "eBiz_Range", QStringLiteral("经营 范围"));
    withButton(c, "eStartCo_Date", QStringLiteral("开始合作日期"), 10);

    // What the parameters and the edition show.
    auto show = [this](std::initializer_list<const char*> names, bool visible) {
        // Names that match no widget are skipped. Hiding has effects beyond the layout: form(),
        // the name handler and saveRecentInputs read isHidden() to decide whether a box counts.
        for (const char* n : names)
            if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(n)))
                w->setVisible(visible);
    };
    const QChar edition = QLatin1Char(SysPara.EditionNo);
    // The contract prefix needs both parameters. While it is hidden, no prefix is proposed from
    // the customer name and form() reports pactBox as false.
    show({"ePact_Prefix", "lPact_Prefix"}, SysPara.ViewPact == QLatin1String("Y") && SysPara.PactFmtClient == QLatin1String("Y"));
    show({"cbUn_Invoice"}, SysPara.SaleInvoiceNum == QLatin1String("Y"));
    show({"eAim_Addr", "lAim_Addr"}, SysPara.ViewTraffic == QLatin1String("Y"));
    show({"eReceive_Man", "lReceive_Man"},
         SysPara.ViewReceiveMan == QLatin1String("Y") || SysPara.ViewTraffic == QLatin1String("Y"));
    show({"eCar_Type", "eCar_TypeBtn", "lCar_Type"}, edition == QLatin1Char('4'));
    // Card, card type and membership boxes go together. SuggestCardNo, PresetNew and LoadRecord
    // test the same HideScore parameter, so a change to the condition here has to be made there
    // too.
    show({"eLeaguer_Card", "eLeaguerCard_Pre", "lLeaguerCard_Pre", "eEnrollment_ID", "eEnrollment_IDBtn",
          "eEnrollment_Name", "lEnrollment_ID", "eEnrollmentBeg_Date", "eEnrollmentBeg_DateBtn", "lEnrollmentBeg_Date",
          "eEnrollmentEnd_Date", "eEnrollmentEnd_DateBtn", "lEnrollmentEnd_Date", "eCardType_ID", "eCardType_IDBtn",
          "eCardType_Name", "lCardType_ID"},
         SysPara.HideScore != QLatin1String("Y"));
    show({"eGSPEnd_Date", "lGSPEnd_Date", "eGSP_No", "lGSP_No"},
         edition == QLatin1Char('1') || edition == QLatin1Char('3') || edition == QLatin1Char('5'));
    show({"eIll_His", "lIll_His"}, edition == QLatin1Char('1') || edition == QLatin1Char('3'));
    // Hidden whatever the parameters say, so with the box left hidden, writeAudit in form()
    // depends on ClientMustAudit alone.
    show({"eAudit_CState", "lAudit_CState"}, false);
    pcClient->setCurrentIndex(0);

    // Lookups: the change of a code box fills its name panel; its button opens its picker.
    for (const ClientCodeBox& cb : kClientCodeBoxes) {
        QLineEdit* e = box(cb.box);
        // Builds the panel's object name from the column, for example "City_Name" to "eCity_Name".
        QLineEdit* panel = box(QString(QString::fromLatin1(cb.nameField)).prepend(QLatin1Char('e')).toLatin1().constData());
        // The type box gets its own handler because a new type also changes the proposed numbers
        // and the open page, not just the name panel.
        if (e == eClientType_ID) {
            connect(e, &QLineEdit::textChanged, this, &TClientIn_F::typeChanged);
        } else {
            // The row is copied into the lambda, which outlives the loop. Its pointers refer to
            // string literals, so they stay valid.
            connect(e, &QLineEdit::textChanged, this, [e, panel, cb, this] {
                LookupCodeName(e, panel, cb.table, codeKeyField(cb.box).toLatin1().constData(), cb.nameField);
                // A new card type can change the card prefix, so a card is proposed again. A new
                // province empties the city, since the city picker is limited to the province;
                // code that sets both must therefore set the province first.
                if (e == eCardType_ID)
                    SuggestCardNo();
                else if (e == eProvince_ID)
                    eCity_ID->clear();
            });
        }
        connect(findChild<QToolButton*>(e->objectName() + QStringLiteral("Btn")), &QToolButton::clicked, this, [e, cb, this] {
            PickedRow picked;
            if (e == eClientType_ID) {
                picked = shared::PickClientType(e->text(), kClientTypeFilter);
            } else if (e == eCardType_ID) {
                picked = shared::PickCardType(e->text(), QString());
            } else if (e == box("eBalanceMode_ID")) {
                picked = shared::PickBalanceMode(e->text());
            } else if (e == eCity_ID) {
                picked = shared::PickCity(eProvince_ID->text().trimmed(), e->text());
            } else {
                picked = shared::PickCodeTable(e->text(), QString::fromLatin1(cb.table));
            }
            // Each box is named after its table's key field.
            const QString code = picked.text(codeKeyField(cb.box));
            // A cancelled picker or a row without a code leaves the box as it was.
            if (picked && !code.isEmpty())
                PutPicked(e, code);
        });
    }
    for (const auto& [date, next] : kClientDateChain) {
        QLineEdit* e = box(date);
        connect(findChild<QToolButton*>(e->objectName() + QStringLiteral("Btn")), &QToolButton::clicked, this,
                [e] { PickDateInto(e); });
    }
    for (QLineEdit* e : {eC_Seller, eCar_Type, eClient_Property, eClient_Kind})
        connect(findChild<QToolButton*>(e->objectName() + QStringLiteral("Btn")), &QToolButton::clicked, this, [e] {
            // The current text goes into the history before the list opens, so the list can offer
            // it as well.
            DBVar->SaveInputHis(e);
            DBVar->PickInputHis(e);
        });
    connect(btnClientProperty, &QPushButton::clicked, this, &TClientIn_F::btnClientPropertyClick);
    connect(btnBatAdd, &QPushButton::clicked, this, &TClientIn_F::btnBatAddClick);
    // Pressed comes before the family's Cancel empties the boxes.
    connect(btnCancel, &QPushButton::pressed, this, [this] { saveRecentInputs({eC_Seller, eCar_Type}); });
    setNameEdit(eClient_Name, eC_Abbr);
    connect(eClient_Name, &QLineEdit::textChanged, this, [this](const QString& name) {
        eC_Abbr->setText(TMVarsPinyin::PinyinCodeN2(name, 10));
        // Follows the name only for a new customer, so editing a name leaves a stored contract
        // prefix alone. An abbreviation "ABCDEFG" gives the prefix "ABCDE".
        if (ch == QLatin1Char('A') && !ePact_Prefix->isHidden())
            ePact_Prefix->setText(eC_Abbr->text().left(5));
    });
    setFirstEdit(eClientType_ID);
    setLastEdit(box("eStartCo_Date"));
    FormCreate();
    // Starts disabled. PresetNew enables it for a new customer and Idled disables it again.
    btnClientProperty->setEnabled(false);
}

// Gives nullptr when no line edit has this name, and callers use the result directly. Renaming a
// box means changing the tables above and each call that spells its name.
QLineEdit* TClientIn_F::box(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

// Runs on every change of the type code. The lookup comes first because ShowTypePage decides by
// the name it puts in the panel. An empty code refreshes the name and stops there.
void TClientIn_F::typeChanged()
{
    LookupCodeName(eClientType_ID, eClientType_Name, "cClientType", "ClientType_ID", "ClientType_Name");
    if (eClientType_ID->text().trimmed().isEmpty())
        return;
    if (ch == QLatin1Char('A')) {
        eClient_ID->setText(ProposeClientNo(eClientType_ID->text().trimmed()));
        // With CardTypePre "Y" a change of customer type proposes no card; the card type box's own
        // change does that.
        if (SysPara.CardTypePre != QLatin1String("Y"))
            SuggestCardNo();
    }
    ShowTypePage();
}

// Picks the page by the type's name, not its code. Personal types must match exactly, while
// company types need only contain one of two words, so "合作单位" opens the company page. Any other
// name leaves the current page open.
void TClientIn_F::ShowTypePage()
{
    const QString name = eClientType_Name->text();
    const bool isNew = ch == QLatin1Char('A');
    // The seeded personal type is "个人客户"; a shop may have named its own "个人".
    if (name == QStringLiteral("个人") || name == QStringLiteral("个人客户")) {
        pcClient->setCurrentIndex(0);
        // The presets are for new customers only; when a stored record is loaded the same method
        // runs, and they would overwrite its values.
        if (isNew) {
            eSex->setCurrentText(QStringLiteral("女"));
            const QDate d = TMVarsFormat::StrToDateDef(TMVarsFormat::LogDate);
            box("eEnrollmentBeg_Date")->setText(TMVarsFormat::LogDate);
            // Membership runs 365 days from the log date. If the log date does not parse, the end
            // date stays empty.
            box("eEnrollmentEnd_Date")->setText(d.isValid() ? d.addDays(365).toString(QStringLiteral("yyyy-MM-dd")) : QString());
            box("eFamilyStructrue_ID")->setText(QStringLiteral("03"));
            box("eFamilyMInclude_ID")->setText(QStringLiteral("03"));
            box("eEnrollment_ID")->setText(QStringLiteral("01"));
            box("eEduDegree_ID")->setText(QStringLiteral("03"));
            box("eMetier_ID")->setText(QStringLiteral("01"));
        }
    } else if (name.contains(QStringLiteral("单位")) || name.contains(QStringLiteral("公司"))) {
        pcClient->setCurrentIndex(1);
        if (isNew)
            box("eStartCo_Date")->setText(TMVarsFormat::LogDate);
    }
}

// Proposes a card for a new customer when cards are in use. It is called when the customer type or
// the card type changes, and replaces whatever the serial box held unless the rule is direct.
void TClientIn_F::SuggestCardNo()
{
    if (ch != QLatin1Char('A') || SysPara.HideScore == QLatin1String("Y"))
        return;
    const CardRule rule = CardRuleFor(SysPara.CardTypePre, DBVar->LeaguerCard_Pre, eCardType_ID->text().trimmed(),
                                      eClientType_ID->text().trimmed());
    // A direct rule has no separate prefix: the prefix box disappears and the serial box takes a
    // number of the rule's full length, with no proposal made.
    if (rule.direct) {
        eLeaguerCard_Pre->hide();
        eLeaguer_Card->setMaxLength(rule.serialLength);
        eLeaguer_Card->setMinimumWidth(120);
        return;
    }
    const QString card = ProposeCardNo(rule);
    // The limit goes back to 6 because putCard or a direct rule may have changed it. A proposal
    // "8800000123" is split into prefix "8800" and serial "000123"; with no proposal the rule's
    // prefix is shown and the serial is left empty.
    eLeaguer_Card->setMaxLength(6);
    eLeaguerCard_Pre->setText(card.isEmpty() ? rule.prefix : card.left(card.size() - 6));
    eLeaguer_Card->setText(card.right(6));
}

// Collects everything the checks and save functions need, so they work on values and not on
// widgets. Any mode other than 'A' is passed on as 'E'.
ClientForm TClientIn_F::form() const
{
    ClientForm f;
    f.mode = ch == QLatin1Char('A') ? QLatin1Char('A') : QLatin1Char('E');
    f.v = ReadPartnerBoxes(pBack);
    f.v[QStringLiteral("Un_Invoice")] = cbUn_Invoice->isChecked() ? QStringLiteral("Y") : QString();
    f.typeName = eClientType_Name->text();
    // A hidden prefix box may still hold old text, so it counts as empty and the serial box alone
    // carries the number.
    f.cardPrefix = eLeaguerCard_Pre->isHidden() ? QString() : eLeaguerCard_Pre->text();
    f.cardSerial = eLeaguer_Card->text();
    f.cardBoxes = SysPara.HideScore != QLatin1String("Y");
    f.pactBox = !ePact_Prefix->isHidden();
    f.writeAudit = !eAudit_CState->isHidden() || SysPara.ClientMustAudit == QLatin1String("Y");
    // Read-only is the mark of a loan customer's card: LoadRecord sets it and PresetNew clears it.
    // Making this box read-only for another reason would change what is saved.
    f.loanCard = eLeaguer_Card->isReadOnly();
    f.keltrix = SysPara.EditionNo == '4';
    f.cityName = box("eCity_Name")->text();
    return f;
}

// The limit is raised before the text is set, because a line edit cuts text beyond its maximum
// length. A 12-character number in a box limited to 6 raises the limit to 20; a 6-character one
// leaves it alone.
void TClientIn_F::putCard(const QString& whole)
{
    if (eLeaguer_Card->maxLength() < whole.size())
        eLeaguer_Card->setMaxLength(20);
    eLeaguer_Card->setText(whole);
}

void TClientIn_F::Checks(InputCheck& check)
{
    m_silentRefusal = false;
    ClientForm f = form();
    const std::optional<Fault> fault = CheckClientInput(f);
    // The completed values go back into their boxes, the card type before the card (its change
    // proposes a card).
    WritePartnerBoxes(pBack, f.v, {QStringLiteral("CardType_ID"), QStringLiteral("BalanceMode_ID"), QStringLiteral("Agio_Rate"),
                                   QStringLiteral("Sex"), QStringLiteral("BirthDay"), QStringLiteral("EnrollmentBeg_Date"),
                                   QStringLiteral("EnrollmentEnd_Date"), QStringLiteral("StartCo_Date")});
    putCard(f.cardSerial);
    if (!fault)
        return;
    // This fault has no message box, so nothing is added to check. The focus moves to the control
    // at fault and the flag makes Write turn down the save.
    if (!fault->box) {
        m_silentRefusal = true;
        TMVarsForms::SetFocusSelect(findChild<QWidget*>(fault->target.control), true);
        return;
    }
    AddPartnerFault(check, this, *fault);
}

// Fills a new record's starting values. Setting the codes fires their change handlers, which fill
// the name panels and, with ch at 'A', propose the customer number and card.
void TClientIn_F::PresetNew()
{
    // Undoes what LoadRecord did for a loan customer, who leaves the serial box read-only and the
    // prefix box hidden.
    eLeaguer_Card->setReadOnly(false);
    if (SysPara.CardTypePre != QLatin1String("I"))
        eLeaguerCard_Pre->setVisible(SysPara.HideScore != QLatin1String("Y"));
    eLeaguerCard_Pre->setReadOnly(true);
    // The type used in the last save comes first, so a run of similar customers needs no
    // reselecting. Without one it is "03" if JobPriceSale is "Y", otherwise "01".
    const QString type = !savedType.trimmed().isEmpty() ? savedType
                         : SysPara.JobPriceSale == QLatin1String("Y") ? QStringLiteral("03")
                                                                       : QStringLiteral("01");
    eClientType_ID->setText(type);
    eCardType_ID->setText(savedCardType.trimmed().isEmpty() ? QStringLiteral("1") : savedCardType);
    eProvince_ID->setText(QStringLiteral("01"));
    // Has to follow the province, whose change empties the city box.
    eCity_ID->setText(QStringLiteral("01001"));
    eTick_Level->setCurrentText(QStringLiteral("好"));
    eAgio_Rate->setCurrentText(QStringLiteral("1.0"));
    eCode_Status->setCurrentIndex(0);
    for (QLineEdit* e : {eC_Seller, eCar_Type})
        e->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(e)));
    eBirth_Cal->setCurrentIndex(0);
    btnClientProperty->setEnabled(true);
}

// Saves in stages, each of which can refuse: the silent refusal from Checks, the in-use test, the
// duplicate-name question and then the save itself. Returns true only when the record was saved.
bool TClientIn_F::Write(QChar mode)
{
    if (m_silentRefusal) {
        m_silentRefusal = false;
        return false;
    }
    // Remembered before the tests below, so the next new record starts with this type and card
    // type even if this save is refused.
    savedType = eClientType_ID->text();
    savedCardType = eCardType_ID->text();
    ClientForm f = form();
    f.v[QStringLiteral("Leaguer_Card")] = f.cardSerial;
    auto refuse = [this](const Fault& fault) {
        ReportFault(this, fault);
        return false;
    };
    if (const std::optional<Fault> inUse = ClientInUseFault(f)) {
        putCard(f.cardSerial);
        return refuse(*inUse);
    }
    // The name is looked up only for a new customer or while the name box can be edited. A
    // duplicate is allowed if the user answers Yes; any other answer returns to the name box.
    if ((mode == QLatin1Char('A') || eClient_Name->isEnabled()) && ClientNameTaken(f)
        && TMVarsMsg::AskWarning(QStringLiteral("此客户名称已存在，确实要保存吗？")) != IDYES) {
        TMVarsForms::SetFocusSelect(eClient_Name, true);
        return false;
    }
    // Changes to an existing customer end here, so the input histories below are updated only
    // after a new customer is saved.
    if (mode != QLatin1Char('A'))
        return SaveClientChanges(f);
    const ClientSaved saved = SaveNewClient(f);
    if (saved.refused) {
        // Only the last six characters go back to the serial box, since the prefix has its own:
        // "8800000123" returns as "000123". With CardTypePre "I" the box is left as typed.
        if (SysPara.CardTypePre != QLatin1String("I"))
            putCard(f.cardSerial.right(6));
        return refuse(*saved.refused);
    }
    if (saved.ok)
        saveRecentInputs({eC_Seller, eCar_Type, eClient_Property, eClient_Kind});
    return saved.ok;
}

void TClientIn_F::saveRecentInputs(std::initializer_list<QLineEdit*> boxes)
{
    // Hidden boxes are skipped, so an edition without eCar_Type records no history for it, and
    // blank text is not recorded from here either.
    for (QLineEdit* e : boxes)
        if (!e->isHidden() && !e->text().trimmed().isEmpty())
            DBVar->SaveInputHis(e);
}

void TClientIn_F::Idled() { btnClientProperty->setEnabled(false); }

void TClientIn_F::LoadRecord(const QVariantMap& record)
{
    // An empty record leaves the boxes untouched.
    if (record.isEmpty())
        return;
    using shared::RecordText;
    LoadPartnerBoxes(pBack, record,
                     {QStringLiteral("Client_ID"), QStringLiteral("Client_Name"), QStringLiteral("Leaguer_Card"),
                      QStringLiteral("ClientType_ID"), QStringLiteral("Pact_Prefix"), QStringLiteral("C_Abbr")});
    // Set after the general load because the province's change handler empties the city.
    box("eCity_ID")->setText(RecordText(record, QStringLiteral("City_ID")));
    box("eCity_Name")->setText(RecordText(record, QStringLiteral("City_Name")));
    const QString card = RecordText(record, QStringLiteral("Leaguer_Card")).trimmed();
    // This text in Input_Man1 is what marks a loan customer. Otherwise the card is split into
    // prefix and serial, or kept whole when CardTypePre is "I" or cards are hidden.
    if (RecordText(record, QStringLiteral("Input_Man1")).trimmed() == QStringLiteral("借出款项")) {
        // A loan customer's number stays whole.
        eLeaguerCard_Pre->hide();
        eLeaguer_Card->setReadOnly(true);
        putCard(card);
    } else if (SysPara.CardTypePre != QLatin1String("I") && SysPara.HideScore != QLatin1String("Y")) {
        // qMax matters for cards shorter than six characters, because left() with a negative count
        // returns the whole string. "123" gives an empty prefix and serial "123"; without it "123"
        // would appear in both boxes.
        eLeaguerCard_Pre->setText(card.left(qMax(0, card.size() - 6)));
        eLeaguer_Card->setText(card.right(6));
        eLeaguerCard_Pre->show();
    } else {
        putCard(card);
    }
    eLeaguerCard_Pre->setReadOnly(ch != QLatin1Char('E'));
    // A missing or non-numeric rate also converts to 0, so all of these show as an empty box and
    // not as a rate of zero.
    if (RecordText(record, QStringLiteral("Agio_Rate")).toDouble() == 0)
        eAgio_Rate->setEditText(QString());
    cbUn_Invoice->setChecked(RecordText(record, QStringLiteral("Un_Invoice")).trimmed() == QLatin1String("Y"));
    if (SysPara.EditionNo != '4') {
        box("eCar_No")->clear();
        eCar_Type->clear();
    }
    if (SysPara.ClientMustAudit != QLatin1String("Y"))
        eAudit_CState->setCurrentIndex(-1);
    // Any value other than the lunar calendar's, including an empty one, selects the first entry.
    // The status below works the same way.
    eBirth_Cal->setCurrentIndex(RecordText(record, QStringLiteral("Birth_Cal")).trimmed() == QStringLiteral("阴历") ? 1 : 0);
    eCode_Status->setCurrentIndex(RecordText(record, QStringLiteral("Code_Status")).trimmed() == QStringLiteral("暂停") ? 1 : 0);
}

bool TClientIn_F::eventFilter(QObject* watched, QEvent* event)
{
    // With certificate type "3" the number box takes digits only. Keys without printable text,
    // such as Backspace and the arrows, pass, so editing still works.
    if (event->type() == QEvent::KeyPress && watched == eIDcard && box("eCertifiType_ID")->text().trimmed() == QLatin1String("3")) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
            return true;
    }
    // In mode '0' Enter is left to the base class, as it is for code boxes whose enterTo is
    // nullptr.
    if (clientEnterKey(event) && ch != QLatin1Char('0')) {
        for (const ClientCodeBox& cb : kClientCodeBoxes)
            if (cb.enterTo && watched == box(cb.box)) {
                TMVarsForms::SetFocusSelect(findChild<QWidget*>(QString::fromLatin1(cb.enterTo)), true);
                return true;
            }
        for (const auto& [date, next] : kClientDateChain)
            if (watched == box(date)) {
                // Enter is consumed even when the date fails, so the focus stays in the box until
                // the date is valid.
                if (DateBoxPasses(box(date)))
                    TMVarsForms::SetFocusSelect(findChild<QWidget*>(QString::fromLatin1(next)), true);
                return true;
            }
    }
    return TRecordEditor::eventFilter(watched, event);
}

void TClientIn_F::btnQryClick() { shared::OpenQryClient(this); }

void TClientIn_F::btnClientPropertyClick()
{
    // Offers property values from the current company unit, whereas the box's own button offers
    // its input history. A cancelled pick leaves the box unchanged.
    if (const PickedRow picked = shared::PickClientProperty(eClient_Property->text(), QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID) + QLatin1Char(' ')))
        eClient_Property->setText(picked.text("Client_Property"));
}

void TClientIn_F::btnBatAddClick()
{
    QString type = eClientType_ID->text().trimmed();
    QString name = eClientType_Name->text();
    // The type on screen is used only when its box is disabled and its name is known. Otherwise
    // the user picks one, and backing out opens no batch window.
    if (eClientType_ID->isEnabled() || name.isEmpty()) {
        const PickedRow picked = shared::PickClientType(type, kClientTypeFilter);
        if (!picked || picked.text("ClientType_ID").isEmpty())
            return;
        type = picked.text("ClientType_ID");
        name = picked.text("ClientType_Name");
    }
    OpenPartnerBatch("TClientBat_F", QStringLiteral("成批新建客户"), type, name);
}

} // namespace masterdata
