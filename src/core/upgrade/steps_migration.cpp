// The sales-header migration of the column steps: the header of a sales document and the customer
// and stock-lot data of its lines, copied once onto the lines of aOutMemo. Each migration runs
// while its completion marker is missing from aIntegral and adds the marker last, so a stopped
// run starts over on the next upgrade; its copies fill NULLs only.

#include "core/upgrade/upgradeplan.h"

namespace upgrade {

namespace {

// The header of a line: same unit, header number = line's document number (and, where the
// header's line number is asked for, the same Order_ID).
QString headerMatch(bool withOrder)
{
    // The match is text that is correlated to the updated line, so it only works inside a subquery
    // whose source table has the alias i. Without Order_ID, all lines of a document find the same
    // header; with it, a line finds only the header row that has its own Order_ID, and a line with
    // no such row gets NULL.
    return S("i.ComUnit_ID=aOutMemo.ComUnit_ID and i.ScoreOutBase_No=aOutMemo.OutBase_No")
        + (withOrder ? S(" and i.Order_ID=aOutMemo.Order_ID") : QString());
}

// Each dialect's row limit, with its trailing blank, goes straight after "select ". It keeps the
// scalar subquery to one row, since both databases reject one that returns several.
QString first(Dialect d) { return d == Dialect::Firebird ? S("first 1 ") : S("top 1 "); }

// "update aOutMemo set T=(select first 1 x.S from <from> where <match>[ and <filter>]) where T is NULL[ and RowNo=1]"
QString copy(Dialect d, const QString& target, const QString& source, const QString& from, const QString& match,
             const QString& filter, bool firstLine)
{
    // With Firebird, target Car_Type, filter i.Car_Type<>'' and firstLine set, this gives "update
    // aOutMemo set Car_Type=(select first 1 i.Car_Type from aIntegral i where <match> and
    // i.Car_Type<>'') where Car_Type is NULL and RowNo=1". A line without a matching source row is
    // set to NULL again, so it stays open for a later fallback. The target is unqualified and the
    // source must carry its alias, because both tables can have a column of that name.
    return S("update aOutMemo set ") + target + S("=(select ") + first(d) + source + S(" from ") + from + S(" where ")
        + match + (filter.isEmpty() ? QString() : S(" and ") + filter) + S(") where ") + target + S(" is NULL")
        + (firstLine ? S(" and RowNo=1") : QString());
}

// In SQL a comparison with NULL is not true, so this one test drops NULL sources as well as empty
// ones.
QString nonEmpty(const QString& col) { return col + S("<>''"); }

// A count of 0 means that no row has a value to copy; callers pass it to ifCount to spare an
// update over the whole of aOutMemo.
QString someNonEmpty(const char* table, const QString& col)
{
    return S("select count(*) from ") + QLatin1String(table) + S(" where ") + col + S("<>'' ");
}

} // namespace

// The order of the groups matters: each set of columns comes before the copies that name them.
// Both column and copy groups of the first migration test isToMemo, but only the copy group adds
// it, at its very end; adding it earlier would shut out the copies.
QList<Group> SalesHeaderMigrationGroups(Dialect d)
{
    const bool fb = d == Dialect::Firebird;
    QList<Group> g;

    // Migration 1: the columns first (SQL Server compiles a batch before it runs, so the copies
    // go in a statement of their own).
    {
        Group cols = colInGroup(S("isToMemo"), S("aIntegral"));
        cols.name = S("sales-header columns");
        // The text tells the user that the upgrade can take from minutes to hours, depending on
        // the number of outbound records, and asks for patience after confirming.
        cols.message(S("本次升级需较长时间(出库记录数越多，时间越长，从几分钟到几小时)，请点击确定后耐心等待！"));
        cols.cols(S("Get_Days in aOutMemo"));
        // These are columns on the source side. The copies below name them in their SQL, so a
        // header table lacking one would make the statement fail rather than copy nothing.
        for (const char* guard : {"Get_Days in aIntegral", "IS_InVoice in aIntegral", "Input_DateTime in aIntegral",
                                  "MediFlow_Code in aIntegral", "Receive_Man in aIntegral", "DrawMate_Man in aIntegral",
                                  "Acc_Man in aIntegral", "AmtMode_ID in aIntegral", "Audit_State in aIntegral",
                                  "AutoAgio_State in aIntegral", "Car_KM in aIntegral", "Client_Prize in aIntegral",
                                  "Co_Seller in aIntegral", "CurState in aIntegral", "Head_No in aIntegral",
                                  "IsCashPrize in aIntegral", "Pact_No in aIntegral", "ScoreOutBase_No in aIntegral",
                                  "Settle_Date in aIntegral", "Traffic_Fee in aIntegral", "Traffic_ToAmt in aIntegral",
                                  "oBizType_ID in aIntegral"})
            cols.cols(QLatin1String(guard));
        g << cols.fromProgram();
    }
    {
        Group m = colInGroup(S("isToMemo"), S("aIntegral"));
        const QString from = S("aIntegral i");
        // The amounts onto the first line of each document.
        struct Amount { const char* target; const char* source; };
        // Amounts go onto RowNo 1 only, so that adding up a document's lines counts them once. The
        // source name is given separately because it can differ from the target, as with
        // TrafficFee and Traffic_Fee.
        for (const Amount& a : {Amount{"Individual_Integral", "Individual_Integral"}, Amount{"Product_AddCent", "Product_AddCent"},
                                Amount{"Enlist_AddCent", "Enlist_AddCent"}, Amount{"Halve_Enjoyment", "Halve_Enjoyment"},
                                Amount{"Other_AddCent", "Other_AddCent"}, Amount{"Integral_Consume", "Integral_Consume"},
                                Amount{"Balance_Integral", "Balance_Integral"}, Amount{"TrafficFee", "Traffic_Fee"},
                                Amount{"Client_Prize", "Client_Prize"}})
            m.sql(copy(d, QLatin1String(a.target), S("i.") + QLatin1String(a.source), from, headerMatch(true), {}, true))
                .hint(QLatin1String(a.target));
        int n = 0;
        // Zeros must come after the copies, which fill NULLs only. For a three-line document with
        // Individual_Integral 50 in its header, the first line gets 50 from the copy and the other
        // two get 0 here; in the reverse order the 50 would never arrive.
        for (const char* c : {"Individual_Integral", "Product_AddCent", "Enlist_AddCent", "Halve_Enjoyment", "Other_AddCent",
                              "Integral_Consume", "Balance_Integral", "Traffic_Fee", "Client_Prize"})
            m.sql(S("update aOutMemo set ") + QLatin1String(c) + S("=0 where ") + QLatin1String(c) + S(" is NULL"))
                .hint(QString::number(++n));
        m.sql(QString()).hint(S("10"));

        // The header fields. SQL Server fills every line; Firebird the first line, and the repair
        // fields every line while the headers are few enough.
        struct Field {
            // One name serves for both sides: the column has the same name in aOutMemo and in
            // aIntegral.
            const char* col;
            bool filter;      // the source must be non-empty
            bool msFilter;    // SQL Server only
            const char* option;
            const char* someRows;  // copied only when some header has it non-empty
        };
        const Field repair[] = {
            {"Car_Type", true, false, nullptr, nullptr}, {"Car_No", false, true, nullptr, nullptr},
            {"Car_KM", false, false, nullptr, nullptr}, {"Fix_No", false, true, nullptr, nullptr},
            {"DrawMate_Man", true, false, nullptr, nullptr}, {"Work_Man", true, false, nullptr, nullptr},
            {"Settle_Date", false, false, nullptr, nullptr}, {"CurState", true, false, nullptr, nullptr},
        };
        // RDB$DATABASE holds exactly one row, so the outer count turns the comparison into 1 or 0:
        // 20000 headers give 0, 20001 give 1.
        const QString manyHeaders = S("select count(*) from RDB$DATABASE where (select count(*) from aIntegral) > 20000");
        for (const Field& f : repair) {
            const QString col = QLatin1String(f.col);
            // With msFilter alone the dialects differ: for Car_No, SQL Server skips an empty
            // source and leaves NULL, while Firebird copies the empty value. With filter set, as
            // for Car_Type, both skip it.
            const QString filter = f.filter || (f.msFilter && !fb) ? nonEmpty(S("i.") + col) : QString();
            if (fb) {
                // The two Firebird statements have opposite conditions on the same count, so one
                // of them applies: this one for all lines with a matching Order_ID, the next for
                // first lines only. Keep their conditions in step.
                m.sql(copy(d, col, S("i.") + col, from, headerMatch(true), filter, false))
                    .onlyItem(Editions::Keltrix).ifNoCount(manyHeaders).hint(col);
                m.sql(copy(d, col, S("i.") + col, from, headerMatch(true), filter, true))
                    .onlyItem(Editions::Keltrix).ifCount(manyHeaders).hint(col);
            } else {
                m.sql(copy(d, col, S("i.") + col, from, headerMatch(false), filter, false)).onlyItem(Editions::Keltrix);
            }
        }
        const Field fields[] = {
            {"MediFlow_Code", true, false, nullptr, "MediFlow_Code"},
            {"Audit_Man", true, false, "NeedAudit", nullptr},
            {"Audit_Date", false, true, "NeedAudit", nullptr},
            {"Audit_State", true, false, "NeedAudit", nullptr},
            {"AmtMode_ID", false, true, nullptr, nullptr},
            {"oBillType_ID", false, true, nullptr, nullptr},
            {"oBizType_ID", false, true, nullptr, nullptr},
            {"TrafficMode_ID", false, false, "ViewTraffic", nullptr},
            {"Chk_Man", true, false, "ViewChkMan", nullptr},
            {"Keep_Man", true, false, "ViewKeepMan", nullptr},
            {"Acc_Man", true, false, "ViewAccMan", nullptr},
            {"Co_Seller", true, false, "ViewSeller", nullptr},
            {"Price_No", true, false, nullptr, "Price_No"},
            {"Hold_No", true, false, "ViewHold", nullptr},
            {"Pact_No", true, false, nullptr, "Pact_No"},
            {"AutoAgio_State", true, false, nullptr, "AutoAgio_State"},
            {"IsCashPrize", true, false, nullptr, "IsCashPrize"},
            {"Head_No", true, false, nullptr, "Head_No"},
            {"Input_DateTime", false, false, nullptr, nullptr},
            {"IS_InVoice", true, false, "ProfitRidInvoice", nullptr},
            {"Receive_Man", true, false, "ViewReceiveMan", nullptr},
            {"Get_Days", false, false, "ViewGetDays", nullptr},
        };
        for (const Field& f : fields) {
            const QString col = QLatin1String(f.col);
            QString filter = f.filter || (f.msFilter && !fb) ? nonEmpty(S("i.") + col) : QString();
            // This replaces the usual filter: a negative or NULL Get_Days is not copied on SQL
            // Server, and the closing update turns the remaining NULL into 0. Firebird has no such
            // filter, so a -1 reaches the first line as it is.
            if (!fb && col == QLatin1String("Get_Days"))
                filter = S("i.Get_Days>=0");
            // The dialect decides both ends at once: Firebird matches Order_ID and fills RowNo 1,
            // SQL Server matches the document number alone and fills every line. Matching Order_ID
            // while filling every line would leave lines without their own header row at NULL.
            m.sql(copy(d, col, S("i.") + col, from, headerMatch(fb), filter, fb)).hint(col);
            // The conditions below belong to the statement just added, so no other statement may
            // come between. The marker at the end has no such condition: it is added even when an
            // option kept a field from being copied.
            if (f.option)
                m.ifOption(QLatin1String(f.option));
            if (f.someRows)
                m.ifCount(someNonEmpty("aIntegral", QLatin1String(f.someRows)));
            if (col == QLatin1String("MediFlow_Code"))
                m.onlyItem(Editions::Medicine);
        }
        // The fallbacks take what the copies left at NULL, including lines beyond the first on
        // Firebird, and so must follow them. The marker stays last: with it in place the group no
        // longer runs, and anything placed after it could be lost when a run stops.
        m.sql(S("update aOutMemo set Input_DateTime=PerOut_Date where Input_DateTime is NULL")).hint(S("Input_DateTime="))
            .sql(S("update aOutMemo set Get_Days=0 where Get_Days is NULL")).hint(S("Get_Days="))
            .cols(S("isToMemo in aIntegral")).hint(S("111111"));
        g << m.fromProgram();
    }

    // Migration 2: the lot and customer columns, then their copies.
    g << colInGroup(S("Supplier_Com"), S("aOutMemo")).cols(S("Supplier_Com in aOutMemo")).fromProgram()
      << colInGroup(S("City_Name"), S("aOutMemo")).cols(S("City_Name in aOutMemo")).fromProgram();
    {
        // The second migration has its own marker, isFromIn, so it can be repeated without running
        // the header copies again.
        Group m = colInGroup(S("isFromIn"), S("aIntegral"));
        // The customer is looked up through the line's Client_ID2, within the same unit.
        const QString client = S("c.ComUnit_ID=aOutMemo.ComUnit_ID and c.Client_ID=aOutMemo.Client_ID2");
        for (const char* c : {"Client_Name", "Leaguer_Card", "Sex"})
            m.sql(copy(d, QLatin1String(c), S("c.") + QLatin1String(c), S("aClient c"), client, {}, false)).hint(QLatin1String(c));
        // Unlike the three columns above, these skip an empty source, so the line keeps NULL
        // instead of an empty string.
        for (const char* c : {"Client_Property", "Post_Addr", "IDcard", "Tel", "Mobile", "linkMan_Name"}) {
            m.sql(copy(d, QLatin1String(c), S("c.") + QLatin1String(c), S("aClient c"), client, nonEmpty(S("c.") + QLatin1String(c)), false))
                .hint(QLatin1String(c));
            if (fb && QLatin1String(c) == QLatin1String("Client_Property"))
                m.ifCount(someNonEmpty("aClient", S("Client_Property")));
        }
        // The city takes two steps, from customer to City_ID to cCity. The inner join yields no
        // row for a customer without a known city, and City_Name then stays NULL.
        m.sql(copy(d, S("City_Name"), S("y.City_Name"), S("aClient c join cCity y on y.City_ID=c.City_ID"), client,
                   nonEmpty(S("y.City_Name")), false))
            .hint(S("City_Name"));
        // All four parts are needed to identify the stock lot of a line; with fewer, the row limit
        // would silently pick some other lot of the same material.
        const QString lot = S("a.ComUnit_ID=aOutMemo.ComUnit_ID and a.Material_ID=aOutMemo.Material_ID "
                              "and a.List_No=aOutMemo.OutList_No and a.InWare_No=aOutMemo.OutInWare_No");
        for (const char* c : {"iBillType_ID", "Unit_Price", "Create_Date", "Supplier_Com"})
            m.sql(copy(d, QLatin1String(c), S("a.") + QLatin1String(c), S("aAuditor a"), lot, {}, false)).hint(QLatin1String(c));
        for (const char* c : {"Batch_No", "Valid_Date", "Face_Quali"}) {
            m.sql(copy(d, QLatin1String(c), S("a.") + QLatin1String(c), S("aAuditor a"), lot, nonEmpty(S("a.") + QLatin1String(c)), false))
                .hint(QLatin1String(c));
            if (fb && QLatin1String(c) == QLatin1String("Face_Quali"))
                m.ifCount(someNonEmpty("aAuditor", S("Face_Quali")));
        }
        // The type is reset to the first two characters of the customer number, only where that
        // number has 8 characters: Client_ID 01000123 with type 02 gets 01. A NULL type is left
        // alone, since the comparison with NULL is not true.
        m.sql(fb ? S("update aClient set ClientType_ID=SUBSTRING(Client_ID from 1 for 2) where ClientType_ID<>SUBSTRING(Client_ID from 1 for 2) "
                     "and CHARACTER_LENGTH(Client_ID)=8")
                 : S("update aClient set ClientType_ID=substring(Client_ID,1,2) where ClientType_ID<>substring(Client_ID,1,2) and len(Client_ID)=8"))
            .sql(S("update aOutMemo set Unit_Price=0 where Unit_Price is NULL"))
            .cols(S("isFromIn in aIntegral")).hint(S("222222"));
        g << m.fromProgram();
    }
    return g;
}

// On SQL Server the header fields come from the first lines of aOutMemo, so the sales-header
// copies must have run before; otherwise NULLs are copied and the marker is still added. The
// columns OReal_Amt and Leaguer_Card each get a group of their own ahead of the statements that
// use them.
QList<Group> SettlementMigrationGroups(Dialect d)
{
    const bool fb = d == Dialect::Firebird;
    QList<Group> g;
    g << colInGroup(S("OReal_Amt"), S("bSettle")).only(Editions::Keltrix).cols(S("OReal_Amt in bSettle")).fromProgram();
    {
        Group m = colInGroup(S("isToSettle"), S("aIntegral")).only(Editions::Keltrix);
        // Firebird limits the copies to the last 90 days' settlements when there are many.
        const QString many = S("select count(*) from RDB$DATABASE where (select count(*) from bSettle) > 19000");
        // This is appended to the finished statement, so any SQL passed to add must end inside its
        // outer WHERE clause. The date is a placeholder that is still in the text when it leaves
        // this function.
        const QString recent = S(" and Input_Date>=%LOGDATE90%");
        // Firebird gets each copy twice under opposite conditions, full or limited to recent rows;
        // SQL Server gets it once, unconditionally.
        auto add = [&](const QString& sql) {
            if (!fb) {
                m.sql(sql);
                return;
            }
            m.sql(sql).ifNoCount(many);
            m.sql(sql + recent).ifCount(many);
        };
        for (const char* c : {"Fix_No", "Car_Type", "Car_No", "Car_KM", "Work_Man", "Settle_Date", "AmtMode_ID"}) {
            const QString col = QLatin1String(c);
            const bool filter = col == QLatin1String("Car_Type") || col == QLatin1String("Work_Man");
            // Firebird reads the header itself by document number, SQL Server the first line of
            // the document. Only Car_Type and Work_Man skip empty sources; the others copy what
            // they find.
            const QString src = fb ? S("(select first 1 i.") + col + S(" from aIntegral i where i.ComUnit_ID=bSettle.ComUnit_ID "
                                                                      "and i.ScoreOutBase_No=bSettle.Settle_No")
                                         + (filter ? S(" and i.") + col + S("<>''") : QString()) + S(")")
                                   : S("(select top 1 o.") + col + S(" from aOutMemo o where o.ComUnit_ID=bSettle.ComUnit_ID "
                                                                    "and o.OutBase_No=bSettle.Settle_No and o.RowNo=1")
                                         + (filter ? S(" and o.") + col + S("<>''") : QString()) + S(")");
            add(S("update bSettle set ") + col + S("=") + src + S(" where ") + col + S(" is NULL"));
        }
        // Amounts go onto RowNo 1 of a settlement only, whereas the fields above go onto all its
        // rows.
        for (const char* c : {"OShould_Amt", "OReal_Amt"}) {
            const QString col = QLatin1String(c);
            add(S("update bSettle set ") + col + S("=(select ") + first(d) + S("o.") + col
                + S(" from aOutMemo o where o.ComUnit_ID=bSettle.ComUnit_ID and o.OutBase_No=bSettle.Settle_No and o.RowNo=1) where ")
                + col + S(" is NULL and RowNo=1"));
        }
        // These fallbacks have no date limit. On a large Firebird table an older row therefore
        // gets its Input_Date as Settle_Date and 0 for amounts still NULL, and since the marker
        // follows, no later run copies the real values. Moving them before the copies would do the
        // same to every row.
        m.sql(S("update bSettle set Settle_Date=Input_Date where Settle_Date is NULL"))
            .sql(S("update bSettle set OShould_Amt=0 where OShould_Amt is NULL"))
            .sql(S("update bSettle set OReal_Amt=0 where OReal_Amt is NULL"))
            .cols(S("isToSettle in aIntegral"));
        g << m.fromProgram();
    }
    g << colInGroup(S("Leaguer_Card"), S("bSettle")).only(Editions::Keltrix).cols(S("Leaguer_Card in bSettle")).fromProgram();
    {
        Group m = colInGroup(S("isFromClient"), S("aIntegral")).only(Editions::Keltrix);
        // The closing bracket ends the subquery opened in the loop below, so this text only fits
        // after "=(select ...".
        const QString client = S(" from aClient c where c.ComUnit_ID=bSettle.ComUnit_ID and c.Client_ID=bSettle.Client_ID)");
        for (const char* c : {"Client_Name", "Leaguer_Card"})
            m.sql(S("update bSettle set ") + QLatin1String(c) + S("=(select ") + first(d) + S("c.") + QLatin1String(c) + client
                  + S(" where ") + QLatin1String(c) + S(" is NULL"));
        // The type name is reached through the customer's ClientType_ID, which the second
        // sales-header migration corrects from the customer number; run before it, this would copy
        // the name of the old type. A customer without a matching type leaves NULL.
        m.sql(S("update bSettle set ClientType_Name=(select ") + first(d)
              + S("t.ClientType_Name from aClient c join cClientType t on t.ClientType_ID=c.ClientType_ID "
                  "where c.ComUnit_ID=bSettle.ComUnit_ID and c.Client_ID=bSettle.Client_ID) where ClientType_Name is NULL"))
            .cols(S("isFromClient in aIntegral")).hint(S("333333"));
        g << m.fromProgram();
    }
    return g;
}

} // namespace upgrade
