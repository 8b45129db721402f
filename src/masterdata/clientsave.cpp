/*
 * Checks a client entry form, turns it into SQL batches and saves it as a new or changed client.
 * The check comes first: it completes the card number, expands dates and fills defaults in the
 * form itself, and the duplicate checks and batches read those results. Inserts differ by
 * database: Firebird numbers and stores through a procedure, SQL Server through numbering
 * statements followed by an insert. Columns, marks and bound values are matched by position, so
 * they must stay in step.
 */
#include "masterdata/clientsave.h"

#include "core/operator.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace masterdata {

namespace {

const QStringList& clientDateColumns()
{
    static const QStringList c{QStringLiteral("BirthDay"), QStringLiteral("EnrollmentBeg_Date"),
                               QStringLiteral("EnrollmentEnd_Date"), QStringLiteral("StartCo_Date")};
    return c;
}

// Same order as clientDateColumns: a date that fails at index i sends the operator to box i, so
// additions go into both lists at the same place.
const char* const kClientDateBoxes[] = {"eBirthDay", "eEnrollmentBeg_Date", "eEnrollmentEnd_Date", "eStartCo_Date"};

// P_aClient's arguments after the action and the unit.
const QStringList& clientProcArgs()
{
    // These go to the procedure by position, so their order is part of its interface; an insertion
    // or swap would put values into the wrong parameters.
    static const QStringList c = QStringLiteral(
        "ClientType_ID,Client_ID,Client_Name,Tel,linkMan_Name,Post_Addr,E_Mail,Fax,PostNo,Remark,Sex,BirthDay,IDcard,"
        "Leaguer_Card,Enrollment_ID,EnrollmentBeg_Date,EnrollmentEnd_Date,EduDegree_ID,Metier_ID,FamilyStructrue_ID,"
        "FamilyMInclude_ID,Province_ID,City_ID,Input_Date,Input_Man1,C_Abbr,C_Seller,Client_Bank,Bank_AccNo,Tick_Level,"
        "Tick_Amt,Permit_No,License_No,Permit_Date,Audit_TableNo,StartCo_Date,Agio_Rate,ShouldGet_Amt,Cheque_Odd,Web_Addr,"
        "CardType_ID,Car_Type,Car_No,Mobile,BalanceMode_ID,Receive_Man,Aim_Addr,Pact_Prefix,Client_Property,Un_Invoice,"
        "CertifiType_ID,GSPEnd_Date,PermitEnd_Date,GSP_No,LicenseEnd_Date,Birth_Cal,Client_Kind,Client_Com,Client_Duty,"
        "Ill_His,Law_Man,Biz_Range").split(QLatin1Char(','));
    return c;
}

// The SQL Server insert's columns after ComUnit_ID.
const QStringList& clientInsertColumns()
{
    static const QStringList c = QStringLiteral(
        "Client_ID,ClientType_ID,Client_Name,Tel,Post_Addr,E_Mail,Fax,PostNo,Remark,Sex,BirthDay,IDcard,Leaguer_Card,"
        "Province_ID,City_ID,Enrollment_ID,EnrollmentBeg_Date,EnrollmentEnd_Date,EduDegree_ID,Metier_ID,"
        "FamilyStructrue_ID,FamilyMInclude_ID,Input_Date,Input_Man1,C_Abbr,C_Seller,Client_Bank,Bank_AccNo,Tick_Level,"
        "License_No,StartCo_Date,Agio_Rate,linkMan_Name,Web_Addr,CardType_ID,Car_Type,Car_No,Mobile,BalanceMode_ID,"
        "Aim_Addr,Receive_Man,Pact_Prefix,Client_Property,Un_Invoice,CertifiType_ID,GSPEnd_Date,PermitEnd_Date,GSP_No,"
        "LicenseEnd_Date,Permit_No,Birth_Cal,Client_Kind,Client_Com,Client_Duty,Ill_His,Card_Status,Law_Man,Biz_Range,"
        "Code_Status").split(QLatin1Char(','));
    return c;
}

// Client_ID, ClientType_ID, Input_Date, Input_Man1 and Card_Status are absent, so a change leaves
// the client's type, entry stamp and card status as stored.
const QStringList& clientUpdateColumns()
{
    static const QStringList c = QStringLiteral(
        "Client_Name,Tel,Post_Addr,Pact_Prefix,E_Mail,Web_Addr,Fax,PostNo,Remark,Sex,BirthDay,IDcard,Leaguer_Card,"
        "Province_ID,City_ID,Enrollment_ID,EnrollmentBeg_Date,EnrollmentEnd_Date,EduDegree_ID,Metier_ID,"
        "FamilyStructrue_ID,FamilyMInclude_ID,C_Abbr,C_Seller,Client_Bank,Bank_AccNo,Tick_Level,Client_Property,"
        "License_No,StartCo_Date,Agio_Rate,linkMan_Name,CardType_ID,Car_Type,Mobile,Aim_Addr,Receive_Man,BalanceMode_ID,"
        "Car_No,Un_Invoice,CertifiType_ID,Audit_CState,GSPEnd_Date,PermitEnd_Date,LicenseEnd_Date,GSP_No,Permit_No,"
        "Birth_Cal,Client_Kind,Client_Com,Client_Duty,Ill_His,Law_Man,Biz_Range,Code_Status").split(QLatin1Char(','));
    return c;
}

// The value a new row gets for a column the window does not edit, else the box's.
QString clientInsertText(const ClientForm& f, const QString& column)
{
    if (column == QLatin1String("Input_Date"))
        return TMVarsFormat::SysDate;
    if (column == QLatin1String("Input_Man1"))
        return CurOperator.Operator_Name;
    if (column == QLatin1String("Card_Status"))
        return QStringLiteral("Y");
    // ClientUpdateBatch shares this routine, so saving a change writes 使用 here as well.
    if (column == QLatin1String("Code_Status"))
        return QStringLiteral("使用");
    if (column == QLatin1String("Tick_Amt") || column == QLatin1String("ShouldGet_Amt")
        || column == QLatin1String("Cheque_Odd"))
        return QStringLiteral("0");
    // Trimmed because ClientNameTaken compares the trimmed name; a stored leading blank would
    // escape that test.
    if (column == QLatin1String("Client_Name") || column == QLatin1String("C_Abbr"))
        return f.v.value(column).trimmed();
    if (column == QLatin1String("CertifiType_ID"))
        return TMVarsFormat::CheckNumText(f.v.value(column));
    return f.v.value(column);
}

QString clientUnit() { return TDBVarUnit::CurComUnit_ID; }

} // namespace

// The rule comes from a system setting, the unit's LeaguerCard_Pre and the two types on the form,
// so changing either type can change how the card is checked and numbered.
CardRule ClientCardRule(const ClientForm& f)
{
    return CardRuleFor(SysPara.CardTypePre, TDBVarUnit::LeaguerCard_Pre, f.v.value(QStringLiteral("CardType_ID")).trimmed(),
                       f.v.value(QStringLiteral("ClientType_ID")).trimmed());
}

// Returns the first fault, naming the box to go back to, or nullopt when the form is ready to
// save. The form is changed on the way, so the in-use checks and the save must come after it and
// use the same object.
std::optional<Fault> CheckClientInput(ClientForm& f)
{
    auto info = [](const char* box, const QString& message) {
        return ControlFault(MsgKind::Info, message, QString::fromLatin1(box));
    };
    PartnerValues& v = f.v;
    const QString type = v.value(QStringLiteral("ClientType_ID")).trimmed();
    if (v.value(QStringLiteral("Client_ID")).trimmed().isEmpty())
        return info("eClient_ID", QStringLiteral("客户编号不能为空！"));
    if (type.isEmpty())
        return info("eClientType_ID", QStringLiteral("客户类别不能为空！"));
    if (SysPara.CardTypePre == QLatin1String("Y") && v.value(QStringLiteral("CardType_ID")).trimmed().isEmpty())
        return info("eCardType_ID", QStringLiteral("卡别不能为空！"));
    // Types 02 and 04 are refused for a new client, but an existing client of such a type can be
    // changed. An empty type name is refused in both modes.
    if ((f.mode == QLatin1Char('A') && (type == QLatin1String("02") || type == QLatin1String("04")))
        || f.typeName.trimmed().isEmpty())
        return ControlFault(MsgKind::Error, QStringLiteral("客户类别输入错误！"), QStringLiteral("eClientType_ID"));
    if (v.value(QStringLiteral("Client_Name")).trimmed().isEmpty())
        return info("eClient_Name", QStringLiteral("客户名称不能为空！"));
    if (f.pactBox && v.value(QStringLiteral("Pact_Prefix")).trimmed().isEmpty())
        return info("ePact_Prefix", QStringLiteral("合同前缀不能为空！"));
    if (f.cardBoxes) {
        const CardRule rule = ClientCardRule(f);
        // A loan card or a direct rule keeps the number as entered. Otherwise the serial is joined
        // to the prefix: A01 and 000123 give A01000123, and from then on cardSerial holds the full
        // number.
        if (!f.loanCard && !rule.direct) {
            if (!CardSerial(rule, f.cardSerial))
                return info("eLeaguer_Card", QStringLiteral("会员卡后缀必须为6位！"));
            f.cardSerial = f.cardPrefix + f.cardSerial;
        }
        v[QStringLiteral("Leaguer_Card")] = f.cardSerial;
    } else {
        // Without card boxes the form has no number; a new client gets one during the save, from
        // the batch on SQL Server or from P_GETMAXNO_CARD on Firebird.
        v[QStringLiteral("Leaguer_Card")].clear();
    }
    const QString idCard = v.value(QStringLiteral("IDcard")).trimmed();
    // Just the length is checked, and only for certificate type 3; an empty number passes, and
    // other types may have any length.
    if (v.value(QStringLiteral("CertifiType_ID")).trimmed() == QLatin1String("3") && !idCard.isEmpty()
        && idCard.size() != 15 && idCard.size() != 18)
        return info("eIDcard", QStringLiteral("身份证号只能15位或18位！"));
    const QString postNo = v.value(QStringLiteral("PostNo")).trimmed();
    if (!postNo.isEmpty() && postNo.size() != 6)
        return info("ePostNo", QStringLiteral("邮编长度为6位！"));
    for (int i = 0; i < clientDateColumns().size(); ++i) {
        QString& d = v[clientDateColumns().at(i)];
        if (d.trimmed().isEmpty())
            continue;
        // A copy is expanded, so text that cannot be read as a date stays in the form as typed.
        // The fault is given the box and no message.
        QString t = d.trimmed();
        if (!TMVarsFormat::ExpandDateText(t))
            return AnsweredFault(FaultTarget{QString::fromLatin1(kClientDateBoxes[i])});
        d = t;
    }
    // Typed binds take no blank date or number: the stored defaults stand in.
    if (core::TypedBinds()) {
        if (v.value(QStringLiteral("Sex")).trimmed().isEmpty())
            v[QStringLiteral("Sex")] = QStringLiteral("女");
        for (const QString& c : clientDateColumns())
            if (v.value(c).trimmed().isEmpty())
                v[c] = SQLLang.EmptyDate;
        for (const char* c : {"Agio_Rate", "CardType_ID", "BalanceMode_ID"})
            v[QString::fromLatin1(c)] = TMVarsFormat::CheckNumText(v.value(QString::fromLatin1(c)));
    }
    return std::nullopt;
}

// Looks for the card and the contract prefix on other clients of the same unit. For a change the
// client's own row is left out, or its unchanged card would count as taken. Blank values are not
// looked up, so several clients may have none.
std::optional<Fault> ClientInUseFault(ClientForm& f)
{
    const bool modify = f.mode != QLatin1Char('A');
    const QString id = f.v.value(QStringLiteral("Client_ID")).trimmed();
    const QString card = f.v.value(QStringLiteral("Leaguer_Card")).trimmed();
    const QString other = modify ? QStringLiteral(" and Client_ID<>?") : QString();
    // Adds the id exactly when other adds its mark; the two must keep the same test.
    auto values = [&](const QString& value) {
        QVariantList l{clientUnit(), value};
        if (modify)
            l << id;
        return l;
    };
    if (f.cardBoxes && !card.isEmpty()
        && PartnerCountAbove0(QStringLiteral("select count(*) from aClient where ComUnit_ID=? and Leaguer_Card=?") + other,
                              values(card))) {
        // Cuts the full number back to the six-character serial the box works with: A01000123
        // becomes 000123.
        if (!ClientCardRule(f).direct && !f.loanCard)
            f.cardSerial = f.cardSerial.right(6);
        return ControlFault(MsgKind::Warning, QStringLiteral("此会员卡号已存在，请输入其它卡号！"), QStringLiteral("eLeaguer_Card"));
    }
    const QString pact = f.v.value(QStringLiteral("Pact_Prefix")).trimmed();
    if (f.pactBox && !pact.isEmpty()
        && PartnerCountAbove0(QStringLiteral("select count(*) from aClient where ComUnit_ID=? and Pact_Prefix=?") + other,
                              values(pact)))
        return ControlFault(MsgKind::Warning, QStringLiteral("此合同前缀已被使用，请输入其它前缀！"), QStringLiteral("ePact_Prefix"));
    return std::nullopt;
}

// Answers yes or no and leaves the reaction to the caller. A new client's name is sought in all
// units, a changed one's in the current unit without the client itself.
bool ClientNameTaken(const ClientForm& f)
{
    const QString name = f.v.value(QStringLiteral("Client_Name")).trimmed();
    if (f.mode == QLatin1Char('A'))
        return PartnerCountAbove0(QStringLiteral("select count(*) from aClient where Client_Name=?"), {name});
    return PartnerCountAbove0(QStringLiteral("select count(*) from aClient where Client_ID<>? and ComUnit_ID=? and Client_Name=?"),
                              {f.v.value(QStringLiteral("Client_ID")).trimmed(), clientUnit(), name});
}

namespace {

// Firebird: P_aClient numbers and stores the row under its lock.
SaveBatch clientInsertFb(const ClientForm& f, const QString& card)
{
    SaveBatch b;
    // Action and unit come first, then the arguments, and the marks are counted from the finished
    // list. The card is passed in because Firebird may have just numbered it, in which case the
    // form's value is blank.
    QVariantList values{QStringLiteral("A"), clientUnit()};
    for (const QString& c : clientProcArgs())
        values << PartnerBound(c, c == QLatin1String("Leaguer_Card") ? card : clientInsertText(f, c));
    b.addNumber(QStringLiteral("select CUR_NO from P_aClient(") + PartnerMarks(values.size()) + QLatin1Char(')'), values);
    return b;
}

// SQL Server: the numbering batch, then the insert; the hidden card is numbered in the batch as @CardNo.
SaveBatch clientInsertMs(const ClientForm& f, const QString& card)
{
    SaveBatch b;
    const QString type = f.v.value(QStringLiteral("ClientType_ID")).trimmed();
    const bool cardInBatch = !f.cardBoxes;
    // A T-SQL variable lives for one batch, so @CardNo has to be set in the same batch as the
    // insert that reads it.
    if (cardInBatch)
        b.add(TDBVarNumbering::NewCardNoSql(f.v.value(QStringLiteral("CardType_ID")).trimmed(), type));
    b.addNumber(TDBVarNumbering::NewClientNoSql(type, true));
    QStringList marks{QStringLiteral("?")};
    QVariantList values{clientUnit()};
    for (const QString& c : clientInsertColumns()) {
        if (c == QLatin1String("Client_ID")) {
            marks << QStringLiteral("?");
            // Stands for the number that the addNumber statement before it reads, so the Client_ID
            // typed on the form is not what a new row gets.
            values << SaveBatch::number();
        } else if (c == QLatin1String("Leaguer_Card") && cardInBatch) {
            marks << QStringLiteral("@CardNo");
        } else {
            marks << QStringLiteral("?");
            values << PartnerBound(c, c == QLatin1String("Leaguer_Card") ? card : clientInsertText(f, c));
        }
    }
    b.add(QStringLiteral("insert into aClient(ComUnit_ID,") + PartnerColumns(clientInsertColumns()) + QStringLiteral(") values(")
              + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
          values);
    return b;
}

} // namespace

SaveBatch ClientInsertBatch(const ClientForm& f, const QString& card)
{
    return core::ForDialect(&clientInsertFb, &clientInsertMs)(f, card);
}

// Besides the client's row, the copies of its data in aOutMemo, and in bSettle when keltrix is
// set, are rewritten in the same batch, so earlier rows there take on the new name and card.
SaveBatch ClientUpdateBatch(const ClientForm& f)
{
    const PartnerValues& v = f.v;
    const QString id = v.value(QStringLiteral("Client_ID")).trimmed();
    QStringList sets;
    QVariantList values;
    for (const QString& c : clientUpdateColumns()) {
        // What the window did not load keeps its stored value.
        if (!f.keltrix && (c == QLatin1String("Car_No") || c == QLatin1String("Car_Type")))
            continue;
        if (!f.writeAudit && c == QLatin1String("Audit_CState"))
            continue;
        sets << c + QStringLiteral("=?");
        values << PartnerBound(c, clientInsertText(f, c));
    }
    // The two keys belong to the where clause and must be added after the loop, behind the values
    // of the set list.
    values << id << clientUnit();
    SaveBatch b;
    b.add(QStringLiteral("update aClient set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where Client_ID=? and ComUnit_ID=?"),
          values);
    const QString name = v.value(QStringLiteral("Client_Name")).trimmed();
    const QString card = v.value(QStringLiteral("Leaguer_Card"));
    b.add(QStringLiteral("update aOutMemo set Client_Name=?,Leaguer_Card=?,Client_Property=?,Post_Addr=?,IDcard=?,Sex=?,"
                         "Tel=?,Mobile=?,linkMan_Name=?,City_Name=? where Client_ID2=? and ComUnit_ID=?"),
          {name, card, v.value(QStringLiteral("Client_Property")), v.value(QStringLiteral("Post_Addr")),
           v.value(QStringLiteral("IDcard")), v.value(QStringLiteral("Sex")), v.value(QStringLiteral("Tel")),
           v.value(QStringLiteral("Mobile")), v.value(QStringLiteral("linkMan_Name")), f.cityName, id, clientUnit()});
    if (f.keltrix)
        b.add(QStringLiteral("update bSettle set Client_Name=?,Leaguer_Card=?,ClientType_Name=? where Client_ID=? and ComUnit_ID=?"),
              {name, card, f.typeName, id, clientUnit()});
    return b;
}

namespace {

ClientSaved saveNewClientMs(const ClientForm& f)
{
    ClientSaved r;
    r.ok = TMVarsSql::ExecSaveBatch(ClientInsertBatch(f, f.v.value(QStringLiteral("Leaguer_Card"))), &r.id);
    return r;
}

// Firebird numbers or checks the card first, under the card numbering lock, in the same save.
ClientSaved saveNewClientFb(const ClientForm& f)
{
    ClientSaved r;
    const QString unit = clientUnit();
    const QString typed = f.v.value(QStringLiteral("Leaguer_Card")).trimmed();
    bool cardTaken = false;
    const SaveOutcome out = SaveScope::run([&] {
        // Reset inside the body, so a repeated run of it does not keep an earlier answer.
        cardTaken = false;
        QString card = f.v.value(QStringLiteral("Leaguer_Card"));
        if (!f.cardBoxes) {
            SaveBatch c;
            c.addNumber(QStringLiteral("select NEWNO from P_GETMAXNO_CARD(?, ?)"), {unit, ClientCardRule(f).middle});
            if (!TMVarsSql::ExecSaveBatch(c, &card))
                return false;
        } else if (!typed.isEmpty()) {
            // Under the card numbering lock: a second save of the same card waits, then sees it.
            SaveBatch c;
            c.add(QStringLiteral("execute procedure P_NOLOCK(?, 'CARD')"), {unit});
            c.addNumber(QStringLiteral("select count(*) from aClient where ComUnit_ID=? and Leaguer_Card=?"), {unit, typed});
            QString n;
            if (!TMVarsSql::ExecSaveBatch(c, &n))
                return false;
            // The count arrives as text. Returning false abandons the save, and the flag tells
            // this refusal from a failure, as both leave ok false.
            if (n != QLatin1String("0")) {
                cardTaken = true;
                return false;
            }
        }
        return TMVarsSql::ExecSaveBatch(ClientInsertBatch(f, card), &r.id);
    });
    r.ok = out.ok;
    // The insert may have filled in an id before the save failed; a number that was not stored
    // must not reach the caller.
    if (!out.ok)
        r.id.clear();
    if (cardTaken)
        r.refused = ControlFault(MsgKind::Warning, QStringLiteral("此会员卡号已存在，请输入其它卡号！"), QStringLiteral("eLeaguer_Card"));
    return r;
}

} // namespace

ClientSaved SaveNewClient(const ClientForm& f) { return core::ForDialect(&saveNewClientFb, &saveNewClientMs)(f); }

bool SaveClientChanges(const ClientForm& f) { return TMVarsSql::ExecSaveBatch(ClientUpdateBatch(f)); }

} // namespace masterdata
