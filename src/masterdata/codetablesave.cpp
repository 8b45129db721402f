// The code editor's writes: insert, update and delete batches (each one transaction), the guards
// before a delete, the card types' code change and the abbreviation update.

#include <QSqlQuery>

#include "core/msghost.h"
#include "core/tdbvar_guards.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "masterdata/codetables.h"

namespace masterdata {

namespace {

// The two values stored in No_Agio. InsertCodeBatch and UpdateCodeBatch both take the text from
// here, so a ticked box reads the same whichever way the row was written.
QString noAgioText(const CodeEntry& e) { return e.noAgio ? QStringLiteral("Y") : QString(); }

// True for the client types 00 to 04. The code is trimmed before the comparison, so " 01 " counts
// as a system type, while the same code in another table does not. UpdateCodeBatch relies on this
// to leave the name out of its statement.
bool systemClientType(const CodeTableDef& def, const QString& code)
{
    static const QStringList codes{"00", "01", "02", "03", "04"};
    return def.kind == CodeKind::ClientType && codes.contains(code.trimmed());
}

// The code's row of its table and scope: " where key=? " + scope.
BoundSql codeKeyWhere(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    // The scope's terms follow the key term, so the code must be bound first and the scope's
    // values after it. Callers that put placeholders in front, as an update's set list does, have
    // to prepend their values in the same way.
    const BoundSql scope = CodeScope(def, e, ctx);
    return {QStringLiteral(" where ") + def.key() + QStringLiteral("=? ") + scope.sql, QVariantList{e.code} + scope.values};
}

// Runs a count and hands it back as text. A failed read may leave the text empty, which
// codeCountZero takes for zero, so a caller that must tell "none" from "not read" has to pass ok.
QString codeCount(const QString& sql, const QVariantList& values, bool* ok = nullptr)
{
    QString n;
    const bool read = TMVarsSql::GetSqlValue(sql, values, n);
    if (ok)
        *ok = read;
    return n;
}

// An empty text counts as zero, so this result alone does not prove that the count was read.
bool codeCountZero(const QString& n) { return n.isEmpty() || n == QLatin1String("0"); }


} // namespace

// Builds one insert for the entry's kind without touching the database. Code and name are trimmed
// here, the same form in which SaveCodeEntry looks for duplicates; the parent codes and the
// abbreviation go in as the entry holds them.
SaveBatch InsertCodeBatch(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    const QString code = e.code.trimmed();
    const QString name = e.name.trimmed();
    SaveBatch b;
    switch (def.kind) {
    case CodeKind::BigType:
        b.add(QStringLiteral("insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name,No_Agio) values(?,?,?)"),
              {code, name, noAgioText(e)});
        break;
    case CodeKind::MidType:
        // Without a middle level the batch stays empty. SaveCodeEntry returns before it gets here
        // in that case, and its test for an empty batch covers it as well.
        if (ctx.fourDir)
            b.add(QStringLiteral("insert into cMidType(MaterialBigType_ID,MidType_ID,MidType_Name,No_Agio) values(?,?,?,?)"),
                  {e.big, code, name, noAgioText(e)});
        break;
    case CodeKind::TinyType:
        // Without a middle level "-" fills MidType_ID, whatever entry.mid holds. UpdateCodeBatch
        // writes the same mark.
        b.add(QStringLiteral("insert into cMaterialTinyType(MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,"
                             "MaterialTinyType_Name,No_Agio) values(?,?,?,?,?)"),
              {e.big, ctx.fourDir ? e.mid : QStringLiteral("-"), code, name, noAgioText(e)});
        break;
    case CodeKind::City:
        b.add(QStringLiteral("insert into cCity(Province_ID,City_ID,City_Name,City_Abbr) values(?,?,?,?)"),
              {e.province, code, name, e.abbr});
        break;
    case CodeKind::Province:
        b.add(QStringLiteral("insert into cProvince(Province_ID,Province_Name,Province_Abbr) values(?,?,?)"), {code, name, e.abbr});
        break;
    case CodeKind::Store:
        // A store belongs to the current unit, so ctx.unit is part of the row. The update and the
        // delete of a store name the unit too, because another unit may use the same store code.
        b.add(QStringLiteral("insert into aStorePos(StorePos_ID,StorePos_Name,StorePos_Abbr,ComUnit_ID) values(?,?,?,?)"),
              {code, name, e.abbr, ctx.unit});
        break;
    case CodeKind::ClientType:
        b.add(QStringLiteral("insert into cClientType(ClientType_ID,ClientType_Name,ClientType_CAbbr,ClientType_IsDE) "
                             "values(?,?,?,?)"),
              {code, name, e.abbr, e.isDE});
        break;
    default:
        // Plain tables differ in their names alone, so the statement is put together from the
        // definition. It writes to target(), which is the underlying table where the window edits
        // a view.
        b.add(QStringLiteral("insert into ") + def.target() + QLatin1Char('(') + def.key() + QLatin1Char(',') + def.name()
                  + QStringLiteral(") values(?,?)"),
              {code, name});
        break;
    }
    return b;
}

SaveBatch UpdateCodeBatch(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    const QString name = e.name.trimmed();
    // The values of this condition go last in each statement that uses it, after those of the set
    // list, because the placeholders are matched by position.
    const BoundSql where = codeKeyWhere(def, e, ctx);
    const QString update = QStringLiteral("update ") + def.target() + QStringLiteral(" set ");
    SaveBatch b;
    switch (def.kind) {
    case CodeKind::BigType:
    case CodeKind::MidType:
        b.add(update + def.name() + QStringLiteral("=?,No_Agio=? ") + where.sql, QVariantList{name, noAgioText(e)} + where.values);
        break;
    case CodeKind::TinyType:
        // Both forms set name and No_Agio. Without a middle level the row's MidType_ID is also put
        // back to "-", so that an edited row carries the same mark as a newly inserted one.
        if (ctx.fourDir)
            b.add(update + QStringLiteral("MaterialTinyType_Name=?,No_Agio=? ") + where.sql,
                  QVariantList{name, noAgioText(e)} + where.values);
        else
            b.add(update + QStringLiteral("MaterialTinyType_Name=?,No_Agio=?,MidType_ID='-' ") + where.sql,
                  QVariantList{name, noAgioText(e)} + where.values);
        break;
    case CodeKind::City:
    case CodeKind::Province:
        b.add(update + def.name() + QStringLiteral("=?,") + def.abbr() + QStringLiteral("=? ") + where.sql,
              QVariantList{name, e.abbr} + where.values);
        break;
    case CodeKind::ClientType:
        // A system type keeps its name: the program and the reports know it by that name.
        if (systemClientType(def, e.code))
            b.add(update + QStringLiteral("ClientType_CAbbr=?,ClientType_IsDE=? ") + where.sql,
                  QVariantList{e.abbr, e.isDE} + where.values);
        else
            b.add(update + QStringLiteral("ClientType_Name=?,ClientType_CAbbr=?,ClientType_IsDE=? ") + where.sql,
                  QVariantList{name, e.abbr, e.isDE} + where.values);
        break;
    case CodeKind::Store: {
        // The unit's client and supplier rows that stand for the store carry its name.
        const QVariantList key{e.code.trimmed(), ctx.unit};
        // Code and unit identify the row in each of the three tables, so one key list serves all
        // three statements. They share a batch, so the store and the rows that stand for it are
        // renamed together or not at all.
        b.add(QStringLiteral("update aStorePos set StorePos_Name=?,StorePos_Abbr=? where StorePos_ID=? and ComUnit_ID=?"),
              QVariantList{name, e.abbr} + key);
        // The type condition keeps an ordinary client that happens to have the store's code from
        // being renamed. The supplier statement below limits Supplier_Level to the same two values
        // for the same reason.
        b.add(QStringLiteral("update aClient set Client_Name=?,C_Abbr=? where Client_ID=? and ComUnit_ID=? "
                             "and (ClientType_ID='00' or ClientType_ID='02')"),
              QVariantList{name, e.abbr} + key);
        b.add(QStringLiteral("update cSupplierCom set SupplierCom_Name=?,S_Abbr=? where SupplierCom_ID=? and ComUnit_ID=? "
                             "and (Supplier_Level='00' or Supplier_Level='02')"),
              QVariantList{name, e.abbr} + key);
        break;
    }
    default:
        b.add(update + def.name() + QStringLiteral("=? ") + where.sql, QVariantList{name} + where.values);
        break;
    }
    return b;
}

// The steps run from cheap to costly: input checks, protected codes, duplicate queries, then the
// write. Each refusal returns before a batch is built, so nothing has been stored when Refused
// comes back. Failed means that the batch itself did not go through.
CodeSaveResult SaveCodeEntry(const CodeTableDef& def, const CodeEntry& entry, QChar mode, const CodeContext& ctx,
                             QString* focus)
{
    // Names the control for the window to focus and gives the result to return. It shows no
    // message, so the warning has to come before the call.
    auto refuse = [focus](CodeField f) {
        if (focus)
            *focus = CodeFieldControl(f);
        return CodeSaveResult::Refused;
    };
    if (const std::optional<Fault> f = CheckCodeEntry(def, entry, ctx)) {
        ShowFault(*f);
        if (focus)
            *focus = f->target.control;
        return CodeSaveResult::Refused;
    }
    // Client types pass this guard because a system type may still have its abbreviation and 是否定额
    // changed; UpdateCodeBatch protects its name instead. CodeDeleteRefused makes no such
    // exception.
    if (def.kind != CodeKind::ClientType && !TDBVarGuards::CanEditCode(def.tableName(), entry.code))
        return refuse(CodeField::Code);
    // Uniqueness is judged within the scope, so two parents or two units may each have a code
    // "01". The counts read tableName(), which can be a view, while the batches write to target().
    const BoundSql scope = CodeScope(def, entry, ctx);
    const QString from = QStringLiteral("select count(*) from ") + def.tableName() + QStringLiteral(" where ");
    SaveBatch batch;
    if (mode == QLatin1Char('A')) {
        if (def.kind == CodeKind::MidType && !ctx.fourDir)
            return CodeSaveResult::Saved;  // no middle level: nothing to store
        bool ok = true;
        // The left side of the || runs the query and sets ok before the right side reads it, so
        // the order matters. A failed read refuses the save just as a duplicate does, but the
        // duplicate warning is left out because nothing is known about the code.
        if (!codeCountZero(codeCount(from + def.key() + QStringLiteral("=? ") + scope.sql, QVariantList{entry.code.trimmed()} + scope.values, &ok))
            || !ok) {
            if (ok)
                TMVarsMsg::ShowWarning(QStringLiteral("此编号已存在或非法"));
            return refuse(CodeField::Code);
        }
        // The name is checked apart from the code: a new entry "05" with the name of an existing
        // "02" in the same scope gets past the first query and is refused here.
        if (!codeCountZero(codeCount(from + def.name() + QStringLiteral("=? ") + scope.sql, QVariantList{entry.name.trimmed()} + scope.values, &ok))
            || !ok) {
            if (ok)
                TMVarsMsg::ShowWarning(QStringLiteral("此代码名称已存在！"));
            return refuse(CodeField::Name);
        }
        batch = InsertCodeBatch(def, entry, ctx);
    } else if (mode == QLatin1Char('E')) {
        bool ok = true;
        // The entry's own row is left out of the count, otherwise saving "03" with its name
        // unchanged would find itself and be refused. The values follow the placeholders: name,
        // code, then scope.
        if (!codeCountZero(codeCount(from + def.name() + QStringLiteral("=? and ") + def.key() + QStringLiteral("<>? ") + scope.sql,
                          QVariantList{entry.name.trimmed(), entry.code.trimmed()} + scope.values, &ok))
            || !ok) {
            if (ok)
                TMVarsMsg::ShowWarning(QStringLiteral("此代码名称已存在!"));
            return refuse(CodeField::Name);
        }
        batch = UpdateCodeBatch(def, entry, ctx);
    }
    // An empty batch has nothing to write and counts as saved, so no transaction is started for
    // it.
    if (batch.isEmpty())
        return CodeSaveResult::Saved;
    return TMVarsSql::ExecSaveBatch(batch) ? CodeSaveResult::Saved : CodeSaveResult::Failed;
}

// ---- deleting ----

BoundSql CategoryGoodsScope(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    // A category's goods are found by the whole path of codes, since a lower code is unique under
    // its parent only. With a middle level, small category 03 under 01 and 02 gives the values 01,
    // 02, 03; without one, 01 and 03.
    const QString code = e.code.trimmed();
    switch (def.kind) {
    case CodeKind::BigType:
        return {QStringLiteral(" and Material_BigType=? "), {code}};
    case CodeKind::MidType:
        return {QStringLiteral(" and Material_BigType=? and MidType_ID=? "), {e.big, code}};
    case CodeKind::TinyType:
        if (ctx.fourDir)
            return {QStringLiteral(" and Material_BigType=? and MidType_ID=? and Material_TinyType=? "), {e.big, e.mid, code}};
        return {QStringLiteral(" and Material_BigType=? and Material_TinyType=? "), {e.big, code}};
    default:
        // Other kinds get no terms at all. Added to a "where 1=1" that would match the whole goods
        // table, so callers must first make sure that the table is a category.
        return {};
    }
}

SaveBatch DeleteCodeBatch(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx, bool withGoods)
{
    const QString code = e.code.trimmed();
    const BoundSql goods = CategoryGoodsScope(def, e, ctx);
    // For a kind that is not a category this text has no restriction and would empty aMaterial. It
    // is built for every kind but may be added to the batch in the category branches only.
    const QString deleteGoods = QStringLiteral("delete from aMaterial where 1=1 ") + goods.sql;
    SaveBatch b;
    switch (def.kind) {
    case CodeKind::BigType:
        if (withGoods) {
            // The rows below the big category go before its own row, which keeps children from
            // outliving their parent at any point of the batch.
            b.add(QStringLiteral("delete from cMidType where MaterialBigType_ID=?"), {code});
            b.add(QStringLiteral("delete from cMaterialTinyType where MaterialBigType_ID=?"), {code});
            b.add(deleteGoods, goods.values);
        }
        b.add(QStringLiteral("delete from cMaterialBigType where MaterialBigType_ID=?"), {code});
        break;
    case CodeKind::MidType:
        b.add(deleteGoods, goods.values);
        b.add(QStringLiteral("delete from cMaterialTinyType where MaterialBigType_ID=? and MidType_ID=?"), {e.big, code});
        b.add(QStringLiteral("delete from cMidType where MaterialBigType_ID=? and MidType_ID=?"), {e.big, code});
        break;
    case CodeKind::TinyType: {
        if (withGoods)
            b.add(deleteGoods, goods.values);
        const BoundSql where = codeKeyWhere(def, e, ctx);
        b.add(QStringLiteral("delete from cMaterialTinyType") + where.sql, where.values);
        break;
    }
    case CodeKind::Province:
        // The cities go first, then the province they refer to. This happens whether or not there
        // are cities; DeleteCodeEntry has asked about them beforehand.
        b.add(QStringLiteral("delete from cCity where Province_ID=?"), {code});
        b.add(QStringLiteral("delete from cProvince where Province_ID=?"), {code});
        break;
    case CodeKind::Store:
        b.add(QStringLiteral("delete from aStorePos where StorePos_ID=? and ComUnit_ID=?"), {code, ctx.unit});
        break;
    default: {
        const BoundSql where = codeKeyWhere(def, e, ctx);
        b.add(QStringLiteral("delete from ") + def.target() + where.sql, where.values);
        break;
    }
    }
    return b;
}

namespace {

// The category's goods that some business row may name, in order; the goods guard decides.
QStringList referencedGoods(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    // A rough filter in one statement, so that the goods guard need not run for each article of a
    // large category. Each exists term ties its table to the outer row through m.Material_ID.
    QString refs = QStringLiteral("exists(select 1 from aAuditor x where x.Material_ID=m.Material_ID)"
                                  " or exists(select 1 from aOutMemo x where x.Material_ID=m.Material_ID)"
                                  " or exists(select 1 from aIndent x where x.Material_ID=m.Material_ID)"
                                  " or exists(select 1 from aOutPrice x where x.Material_ID=m.Material_ID)");
    // Some editions widen the filter: '4' also looks in bCarSubFix, and '1' passes on goods whose
    // code starts with FW00 even when no row names them.
    if (ctx.edition == '4')
        refs += QStringLiteral(" or exists(select 1 from bCarSubFix x where x.Material_ID=m.Material_ID)");
    if (ctx.edition == '1')
        refs += QStringLiteral(" or m.Material_ID starting with 'FW00'");
    const BoundSql goods = CategoryGoodsScope(def, e, ctx);
    QStringList ids;
    QSqlQuery q(TMVarsSql::Connection());
    // The brackets around the alternatives are needed: without them the "or" terms would escape
    // the category condition and bring in goods of other categories. The alternatives have no
    // placeholders, so the category's values are the only ones bound.
    if (TMVarsSql::OpenSql(q, QStringLiteral("select m.Material_ID from aMaterial m where 1=1 ") + goods.sql + QStringLiteral(" and (")
                                  + refs + QStringLiteral(") order by m.Material_ID"),
                           goods.values))
        while (q.next())
            ids << q.value(0).toString();
    q.finish();
    return ids;
}

// The search stops at the first article that the guard reports as in use, since one is enough to
// keep the category.
bool categoryGoodsInUse(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    for (const QString& id : referencedGoods(def, e, ctx))
        if (TDBVarGuards::GoodsInUse(id))
            return true;
    return false;
}

} // namespace

// The first guard that objects ends the check. The order puts single code lookups before the goods
// of a category, which may need a guard call for each article found.
bool CodeDeleteRefused(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    const QString code = e.code.trimmed();
    if (!TDBVarGuards::CanEditCode(def.tableName(), code))
        return true;
    // Goods store the name of their kind.
    static const QStringList byName{"cMateKind", "cSelfDefKind", "cMediKind"};
    if (TDBVarGuards::CodeInUse(def.tableName(), byName.contains(def.tableName()) ? e.name.trimmed() : code))
        return true;
    if (def.isCategory() && categoryGoodsInUse(def, e, ctx))
        return true;
    // StoreInUse takes its extra condition as SQL text without values, so the unit has to be
    // quoted into it instead of being bound.
    if (def.kind == CodeKind::Store && TDBVarGuards::StoreInUse(code, QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(ctx.unit)))
        return true;
    return false;
}

// The guards come before the questions, so the user is not asked to confirm a delete that would be
// refused anyway. Until the last line nothing is written, and each "no" ends in NotDeleted.
CodeDeleteResult DeleteCodeEntry(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    if (TDBVarUnit::RestrictedBy(QStringLiteral("XW")))
        return CodeDeleteResult::NotDeleted;
    if (CodeDeleteRefused(def, e, ctx))
        return CodeDeleteResult::NotDeleted;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) != IDYES)
        return CodeDeleteResult::NotDeleted;
    bool withGoods = false;
    if (def.isCategory()) {
        const BoundSql goods = CategoryGoodsScope(def, e, ctx);
        // The count decides both whether the second, stronger question is asked and whether the
        // batch takes the goods along. An empty category therefore needs a single confirmation.
        withGoods = !codeCountZero(codeCount(QStringLiteral("select count(*) from aMaterial where 1=1 ") + goods.sql, goods.values));
        const char* level = def.kind == CodeKind::BigType ? "大类" : def.kind == CodeKind::MidType ? "中类" : "小类";
        if (withGoods
            && TMVarsMsg::AskWarning(QStringLiteral("严重警告！！！此") + QString::fromUtf8(level) + QStringLiteral("下的所有")
                                     + ctx.goodsWord + QStringLiteral("字典都将被删除，继续吗？"))
                   != IDYES)
            return CodeDeleteResult::NotDeleted;
    } else if (def.kind == CodeKind::Province) {
        if (TMVarsMsg::AskWarning(QStringLiteral("警告！！！此省份下的城市都将被删除，继续吗？")) != IDYES)
            return CodeDeleteResult::NotDeleted;
    }
    return TMVarsSql::ExecSaveBatch(DeleteCodeBatch(def, e, ctx, withGoods)) ? CodeDeleteResult::Deleted : CodeDeleteResult::Failed;
}

// ---- 修改编号 and 更新简码 ----

bool ChangeCardTypeCode(const CodeTableDef& def, const CodeEntry& current, QString* newCode)
{
    if (TDBVarUnit::RestrictedBy(QStringLiteral("XV")))
        return false;
    QString code;
    if (TMVarsMsg::InputBox(QStringLiteral("新编号"), code, QLatin1Char(' '), 0) != 1)
        return false;
    // StoreCardTypeCode measures and stores the text as it gets it, so the spaces have to be
    // removed here: " 7 " becomes "7" and passes, although it was three characters long.
    code = code.trimmed();
    if (!StoreCardTypeCode(def, current, code))
        return false;
    if (newCode)
        *newCode = code;
    return true;
}

bool StoreCardTypeCode(const CodeTableDef& def, const CodeEntry& current, const QString& newCode)
{
    if (newCode.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请输入新编号，最长两位！"));
        return false;
    }
    // One or two characters pass, so "7" and "07" are accepted and are different codes, while
    // "007" is refused.
    if (newCode.length() >= 3) {
        TMVarsMsg::ShowInfo(QStringLiteral("编号超长，最长两位！"));
        return false;
    }
    bool ok = true;
    // The whole table is searched, without a scope. As in SaveCodeEntry, a failed read also
    // refuses, but without the duplicate warning.
    if (!codeCountZero(codeCount(QStringLiteral("select count(*) from ") + def.target() + QStringLiteral(" where ") + def.key() + QStringLiteral("=?"),
                      {newCode}, &ok))
        || !ok) {
        if (ok)
            TMVarsMsg::ShowWarning(QStringLiteral("此编号已存在或非法"));
        return false;
    }
    SaveBatch b;
    b.add(QStringLiteral("update ") + def.target() + QStringLiteral(" set ") + def.key() + QStringLiteral("=? where ") + def.name()
              + QStringLiteral("=?"),
          {newCode, current.name.trimmed()});
    // Clients hold the card type's code, so they must move to the new one in the same transaction;
    // otherwise they would point to a code that no longer exists.
    if (def.kind == CodeKind::CardType)
        b.add(QStringLiteral("update aClient set CardType_ID=? where CardType_ID=?"), {newCode, current.code.trimmed()});
    if (!TMVarsSql::ExecSaveBatch(b))
        return false;
    TMVarsMsg::ShowInfo(QStringLiteral("编号修改完毕！"));
    return true;
}

bool UpdateCodeAbbreviations(const CodeTableDef& def)
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要更新简码吗？")) != IDYES)
        return false;
    // Other kinds skip the work and go straight to the closing message, after the same question.
    if (def.kind == CodeKind::Province || def.kind == CodeKind::City) {
        const QString table = def.target();
        const QString key = def.key();
        SaveBatch b;
        QSqlQuery q(TMVarsSql::Connection());
        if (!TMVarsSql::OpenSql(q, QStringLiteral("select ") + key + QLatin1Char(',') + def.name() + QStringLiteral(" from ") + table))
            return false;
        // The updates are only collected while the query is open and run after it is finished, so
        // the table is not changed while it is being read. The name in column 1 gives the
        // abbreviation, the key in column 0 finds the row.
        while (q.next())
            b.add(QStringLiteral("update ") + table + QStringLiteral(" set ") + def.abbr() + QStringLiteral("=? where ") + key
                      + QStringLiteral("=?"),
                  {TMVarsPinyin::PinyinCode8(q.value(1).toString().trimmed()), q.value(0).toString()});
        q.finish();
        TDBVarProgress::StepBusy(30);
        const bool ok = TMVarsSql::ExecSaveBatch(b);
        // The busy display ends before the result is looked at, so it is also taken down when the
        // batch failed.
        TDBVarProgress::EndBusy();
        if (!ok)
            return false;
    }
    TMVarsMsg::ShowInfo(QStringLiteral("更新完毕！"));
    return true;
}

} // namespace masterdata
