#include "admin/exchange.h"

#include <QApplication>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <thread>

#include "admin/commands.h"
#include "admin/exchangerun.h"
#include "admin/exchangewriter.h"
#include "core/dbtransaction.h"
#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/sqlscanner.h"
#include "core/globals.h"
#include "core/msghost.h"
#include "core/prninfor.h"
#include "core/savescope.h"
#include "core/setup.h"
#include "core/sqlsplit.h"
#include "core/statement.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace admin {
namespace {

const QByteArray kEndHead("/*END ");
// What a code file never holds: the statements of business tables.
const char* const kBusinessPhrases[] = {"from aAuditor", "from aOutMemo", "from aShouldGet", "from aSupplierPay"};

QByteArray endMark(const QByteArray& body)
{
    return ExchangeEndMark(body.size(), QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
}

// An exchange file's last line, where its end mark stands: the size of the body before it and the
// mark; -1 when the file holds no such line.
qsizetype endMarkLine(const QByteArray& bytes, QByteArrayView& mark)
{
    qsizetype end = bytes.size();
    while (end > 0 && QChar::isSpace(uchar(bytes.at(end - 1))))
        --end;
    if (end == 0)
        return -1;
    const qsizetype start = bytes.lastIndexOf('\n', end - 1) + 1;
    mark = QByteArrayView(bytes.constData() + start, end - start);
    return mark.startsWith(kEndHead) ? start : -1;
}

// Whether the mark matches the body of that size (its length and SHA-256).
bool endMarkMatches(const QByteArray& bytes, qsizetype size, QByteArrayView mark)
{
    return mark == endMark(QByteArray::fromRawData(bytes.constData(), size));
}

// The size of an exchange file's body, the bytes before its end mark; -1 when the mark is missing
// or does not match them.
qsizetype exchangeBodySize(const QByteArray& bytes)
{
    QByteArrayView mark;
    const qsizetype size = endMarkLine(bytes, mark);
    return size >= 0 && endMarkMatches(bytes, size, mark) ? size : -1;
}

bool isGbkLead(uchar c) { return c >= 0x81 && c <= 0xFE; }
bool isGbkTrail(uchar c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The body's text as the import reads it: decoded as the program's text files are
// (gbk::decodeFile), "\r\n" made "\n", a blank in front. A GBK body is read in two passes over its
// bytes instead of through a converted copy of the whole: its ASCII as it is, its double-byte
// characters through the converter at once. Where the converter meets a pair it cannot read (its
// reading then goes on from the pair's second byte) the whole body is read the general way.
QString exchangeText(const QByteArray& bytes, qsizetype size)
{
    const QByteArray body = QByteArray::fromRawData(bytes.constData(), size);
    const auto general = [&] {
        QString text = gbk::decodeFile(body);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return QLatin1Char(' ') + text;
    };
    if (body.startsWith("\xEF\xBB\xBF"))
        return general();
    const auto* b = reinterpret_cast<const uchar*>(body.constData());
    // The well-formed part: up to a NUL or a byte that starts no character.
    qsizetype valid = 0;
    QByteArray pairs;
    while (valid < size && b[valid] != 0) {
        if (b[valid] < 0x80) {
            ++valid;
            continue;
        }
        if (!isGbkLead(b[valid]) || valid + 1 >= size || !isGbkTrail(b[valid + 1]))
            break;
        pairs.append(body.constData() + valid, 2);
        valid += 2;
    }
    const QString wide = gbk::decode(pairs);
    if (wide.size() != pairs.size() / 2 || wide.contains(QChar::ReplacementCharacter))
        return general();
    QString text(valid + 1, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    *out++ = u' ';
    const char16_t* next = reinterpret_cast<const char16_t*>(wide.constData());
    for (qsizetype i = 0; i < valid;) {
        if (b[i] >= 0x80) {
            *out++ = *next++;
            i += 2;
        } else if (b[i] == '\r' && i + 1 < valid && b[i + 1] == '\n') {
            *out++ = u'\n';
            i += 2;
        } else {
            *out++ = b[i++];
        }
    }
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

// Up to and including the first ";", then each stretch up to and including the next "; ", within
// the text's first `limit` characters.
void cutBySemicolons(const QString& text, qsizetype limit, QList<QStringView>& pieces)
{
    sqlsplit::CodeSearch code(text);
    const auto below = [&](qsizetype at, qsizetype width) { return at >= 0 && at + width <= limit ? at : -1; };
    qsizetype from = 0;
    qsizetype end = below(code.find(QStringLiteral(";"), 0), 1);
    qsizetype width = 1;
    while (end >= 0) {
        const qsizetype stop = end + width;
        pieces << QStringView(text).mid(from, stop - from);
        from = stop;
        end = below(code.find(QStringLiteral("; "), from), 2);
        width = 2;
    }
    const QStringView rest = QStringView(text).mid(from, limit - from);
    if (!rest.trimmed().isEmpty())
        pieces << rest;
}

QWidget* createExportWindow(const QString& caption, const QString& page)
{
    QWidget* w = FormRegistry::create(QStringLiteral("TExportData_F"), Main_F);
    if (!w)
        return nullptr;
    w->setWindowTitle(caption);
    for (const char* name : {"tsCode", "tsData", "tsSYS"}) {
        if (QWidget* tab = w->findChild<QWidget*>(QString::fromLatin1(name)))
            tab->setVisible(page == QLatin1String(name));
    }
    return w;
}

void runExportWindow(const QString& caption, const QString& page)
{
    if (QWidget* w = createExportWindow(caption, page)) {
        FormRegistry::runModal(w);
        delete w;
    }
    MVars->SetDataFileExts();
}

// Appends text to a script file kept in one encoding: GBK while GBK holds all of it, else UTF-8
// after a byte-order mark. The file is replaced whole.
bool appendScriptText(const QString& text, const QString& file)
{
    QString all;
    if (QFile old(file); old.open(QIODevice::ReadOnly))
        all = gbk::decodeFile(old.readAll());
    if (!all.isEmpty() && !all.endsWith(QLatin1Char('\n')))
        all += QStringLiteral("\r\n");
    all += text;
    all += QStringLiteral("\r\n");
    QByteArray bytes = gbk::encode(all);
    if (gbk::decode(bytes) != all)
        bytes = QByteArray("\xEF\xBB\xBF") + all.toUtf8();
    QSaveFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace

QList<QStringView> CutExchangeViews(const QString& text, bool firebird)
{
    QList<QStringView> pieces;
    const QStringView all(text);
    const QString ifWord = QStringLiteral(" if ");
    // One pass over the text: a year of stock is a few hundred megabytes.
    sqlsplit::CodeSearch code(text);
    qsizetype at = code.find(ifWord, 0);
    if (at >= 0) {
        cutBySemicolons(text, at, pieces);
        for (;;) {
            const qsizetype next = code.find(ifWord, at + 1);
            const QStringView piece = next < 0 ? all.mid(at) : all.mid(at, next - at);
            if (!piece.trimmed().isEmpty())
                pieces << piece;
            if (next < 0)
                break;
            at = next;
        }
        return pieces;
    }
    if (firebird) {
        cutBySemicolons(text, text.size(), pieces);
        return pieces;
    }
    // Ten "delete" blocks a piece.
    qsizetype from = 0;
    qsizetype pos = 0;
    int count = 0;
    while ((pos = sqlsplit::findWords(text, QStringLiteral("delete"), pos)) >= 0) {
        if (count > 0 && count % 10 == 0) {
            pieces << all.mid(from, pos - from);
            from = pos;
        }
        ++count;
        pos += 6;
    }
    if (!all.mid(from).trimmed().isEmpty())
        pieces << all.mid(from);
    return pieces;
}

QStringList CutExchangeText(const QString& text, bool firebird)
{
    QStringList pieces;
    for (QStringView piece : CutExchangeViews(text, firebird))
        pieces << piece.toString();
    return pieces;
}

QByteArray ExchangeEndMark(qint64 bodySize, const QByteArray& sha256Hex)
{
    return kEndHead + QByteArray::number(bodySize) + ' ' + sha256Hex + "*/";
}

QString ExchangeFileRefusedMessage()
{
    return QStringLiteral("文件里含有非法数据，未导入任何数据！");
}

QString ExchangeFileCutMessage()
{
    return QStringLiteral("文件不完整或已损坏（没有结束标记或校验不符），未导入任何数据，请让发送方重新导出！");
}

bool ExchangeFileBody(const QByteArray& bytes, QByteArray& body)
{
    const qsizetype size = exchangeBodySize(bytes);
    if (size < 0)
        return false;
    body = bytes.left(size);
    return true;
}

bool FinishExchangeFile(const QString& file)
{
    QFile f(file);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    QByteArray tail;
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) {
        tail = "\r\n";
        bytes += tail;
    }
    tail += endMark(bytes) + "\r\n";
    return f.seek(f.size()) && f.write(tail) == tail.size() && f.flush();
}

void ImportExchangeFile(bool checkUnit, const QString& ext, const QString& file)
{
    TDBVarProgress::StepBusy(5);
    QFile f(file);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        TDBVarProgress::EndBusy();
        TMVars::ShowInfo(QStringLiteral("文件") + file + QStringLiteral("丢失！"));
        return;
    }
    QByteArray bytes = f.readAll();
    f.close();
    // A cut file may end on a whole statement that deletes more than the one after it would put
    // back ("delete from T w..."): only a file that reaches its end mark is run at all. The mark's
    // hash is checked on a second thread while the text is read and checked: what the file is
    // refused for is shown only once the hash is known, a wrong one first.
    QByteArrayView mark;
    const qsizetype size = endMarkLine(bytes, mark);
    if (size < 0) {
        TDBVarProgress::EndBusy();
        TMVars::ShowError(ExchangeFileCutMessage());
        return;
    }
    bool whole = false;
    std::thread hashing([&] { whole = endMarkMatches(bytes, size, mark); });
    const QString text = exchangeText(bytes, size);
    const bool firebird = core::EngineIsFirebird();
    enum class Refusal { None, Unit, CodeFile, Statement } refusal = Refusal::None;
    QList<QStringView> pieces;
    QString refused;
    if (checkUnit && !text.contains(QStringLiteral("/*") + TDBVarUnit::CurComUnit_ID + QStringLiteral("*/"))) {
        refusal = Refusal::Unit;
    } else if (ext == PrnInfor.CodeFileExt
               && std::any_of(std::begin(kBusinessPhrases), std::end(kBusinessPhrases),
                              [&](const char* phrase) { return text.contains(QLatin1String(phrase)); })) {
        refusal = Refusal::CodeFile;
    } else {
        // Cut once: the check and the run read the same pieces of the text.
        pieces = CutExchangeViews(text, firebird);
        // Only what the writer writes for this kind of file runs: a value cannot turn into a statement.
        refused = RefusedExchangeStatement(pieces, ext, firebird);
        if (!refused.isEmpty())
            refusal = Refusal::Statement;
    }
    hashing.join();
    bytes = QByteArray();
    if (!whole || refusal != Refusal::None)
        TDBVarProgress::EndBusy();
    if (!whole) {
        TMVars::ShowError(ExchangeFileCutMessage());
        return;
    }
    switch (refusal) {
    case Refusal::Unit:
        TMVars::ShowWarning(QStringLiteral("接收失败：单位编号不一致，不是本单位的数据，请与分发数据的单位联系！"));
        return;
    case Refusal::CodeFile:
        TMVars::ShowError(QStringLiteral("文件里含有非法数据，请选择正确的代码文件！"));
        return;
    case Refusal::Statement:
        TMVars::ShowError(ExchangeFileRefusedMessage() + QStringLiteral("\r\n") + refused.left(200));
        return;
    case Refusal::None:
        break;
    }
    TDBVarProgress::StepBusy(5);
    // One transaction: the first piece that fails takes the whole import back.
    // The pieces go to the server a run at a time: all of them are in the one transaction anyway.
    const SaveOutcome r = SaveScope::run([&] {
        // On Firebird each statement shape is compiled once and its values are bound.
        if (firebird)
            return RunExchangePieces(pieces, [&](qsizetype done) {
                TDBVarProgress::SetBusyPos(10 + int(90 * done / qMax<qsizetype>(1, text.size())));
            });
        qsizetype done = 0;
        QString run;
        int inRun = 0;
        const auto flush = [&] {
            const bool ok = MVars->ExecSqlTran(run);
            done += run.size();
            run.clear();
            inRun = 0;
            TDBVarProgress::SetBusyPos(10 + int(90 * done / qMax<qsizetype>(1, text.size())));
            return ok;
        };
        for (QStringView piece : pieces) {
            run += piece;
            if (!run.endsWith(QLatin1Char(' ')))
                run += QLatin1Char(' ');
            if ((!firebird || ++inRun >= 64 || run.size() > (1 << 18)) && !flush())
                return false;
        }
        return run.isEmpty() || flush();
    });
    TDBVarProgress::EndBusy();
    const QString sep = SQLLang.StmtSep;
    if (r.ok
        && MVars->ExecSqlTran(QStringLiteral(" update cMaterialTinyType set MidType_ID='-' where MidType_ID is NULL ") + sep
                              + QStringLiteral(" update aMaterial set MidType_ID='-' where MidType_ID is NULL ") + sep))
        TMVars::ShowInfo(QStringLiteral("数据导入成功！"));
    else
        TMVars::ShowError(QStringLiteral("数据导入失败！"));
}

bool ImportCodes()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("AZ")))
        return false;
    const QString ext = PrnInfor.CodeFileExt;
    const QString file = ChooseFile(false, ext + QStringLiteral("文件(*.") + ext + QStringLiteral(")|*.") + ext, Setup.BakPath);
    if (file.isEmpty() || !file.contains(ext))
        return false;
    if (TMVars::AskYesNo(QStringLiteral("确实要将文件 ") + file + QStringLiteral(" 导入本数据库吗？\n")
                         + QStringLiteral("注：如果库中有代码，将会在现有代码基础上进行更新（即：不存在的代码则添加，已存在的代码则保留）\n")
                         + QStringLiteral("继续导入吗？"))
        == IDNO)
        return false;
    ImportExchangeFile(false, ext, file);
    return true;
}

void ExportCodes()
{
    if (TDBVarUnit::HasRight(QStringLiteral("AY")))
        runExportWindow(QStringLiteral("代码导出"), QStringLiteral("tsCode"));
}

void ExportSysTables() { runExportWindow(QStringLiteral("系统表导出"), QStringLiteral("tsSYS")); }

QString ClearBusinessSql(QChar kind)
{
    QStringList tables = {"aAuditor", "aIntegral", "aOutMemo", "aCheck", "aShouldGet", "aSupplierPay",
                          "aComeAmt", "aGoAmt", "aIndent", "aReceipt", "aOutPrice", "aPact",
                          "aHold", "sLog", "skLog", "r_ShouldGet", "rSalePrize", "aCraft"};
    if (kind == QLatin1Char('M'))
        tables << QStringLiteral("cMaterialBigType") << QStringLiteral("cMidType") << QStringLiteral("cMaterialTinyType")
               << QStringLiteral("aMaterial");
    if (Setup.ExeName.compare(QLatin1String("keltrix"), Qt::CaseInsensitive) == 0)
        tables << QStringLiteral("bSettle");
    QString batch;
    for (const QString& t : tables)
        batch += SQLLang.ClearTableWord + QLatin1Char(' ') + t + QLatin1Char(' ') + SQLLang.StmtSep;
    return batch;
}

bool ClearBusinessTables(QChar kind)
{
    TDBVarProgress::StepBusy(30);
    return MVars->ExecSqlTran(ClearBusinessSql(kind));
}

bool ClearCodes()
{
    if (!MVars->IsLocalServer()) {
        TMVars::ShowWarning(QStringLiteral("对不起，基于安全的考虑，客户端不能执行此操作，请在服务器上执行！"));
        return false;
    }
    if (!TDBVarUnit::HasRight(QStringLiteral("AX")))
        return false;
    const QString goods = SysPara.GoodsTitle;
    if (TMVars::AskWarning(QStringLiteral("您确实要清除") + goods + QStringLiteral("类别、") + goods
                           + QStringLiteral("字典中的数据吗？警告！业务数据也将被清除！"))
        == IDNO)
        return false;
    if (TMVars::AskWarning(QStringLiteral("警告！入库、出库、财务数据也将被清除，清除的数据将不能恢复（除非您已进行了数据库备份，"
                                          "才可通过数据库恢复来还原数据，如果库中存在有用的入库/出库数据，建议先进行数据库备份），备份吗？"))
        == IDYES)
        NBakClick(Main_F);
    if (TMVars::AskYesNo(QStringLiteral("建议您先进行代码导出，以便以后可以通过代码导入来恢复现有的代码，要导出代码吗？")) == IDYES)
        ExportCodes();
    const bool ok = ClearBusinessTables(QLatin1Char('M'));
    TDBVarProgress::StepBusy(40);
    TDBVarProgress::EndBusy();
    if (ok)
        TMVars::ShowInfo(QStringLiteral("代码初始化成功！"));
    else
        TMVars::ShowError(QStringLiteral("代码初始化失败！"));
    return ok;
}

void OpenClearDB(const QString& caption, QChar mode)
{
    if (!MVars->IsLocalServer()) {
        TMVars::ShowWarning(QStringLiteral("对不起，基于安全的考虑，客户端不能执行此操作，请在服务器上执行！"));
        return;
    }
    QWidget* w = FormRegistry::create(QStringLiteral("TClearDB_F"), Main_F);
    if (!w)
        return;
    w->setWindowTitle(caption);
    if (mode == QLatin1Char('I')) {
        QWidget* page = w->findChild<QWidget*>(QStringLiteral("tsClearDB"));
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
            if (page && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
    }
    FormRegistry::runModal(w);
    delete w;
}

bool ClearClientScore(const QString& client)
{
    if (!TDBVarUnit::HasRight(QStringLiteral("XM"))
        || TMVars::AskYesNo(QStringLiteral("确实要将当前客户的积分清零吗？")) != IDYES)
        return false;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    QString sum;
    if (!MVars->GetSqlValue(QStringLiteral("select sum(Balance_Integral) from aOutMemo where Client_ID2=? and ComUnit_ID=? and RowNo=1 "),
                            {client, unit}, sum))
        return false;
    const QString points = MVars->CheckNumText(MVars->FormatAmtPlain(sum));
    if (TMVars::SafeStrToFloat(points) == 0) {
        TMVars::ShowInfo(QStringLiteral("积分已为零"));
        return false;
    }
    // The first line of the client's latest document carries the balance.
    QString order;
    if (!MVars->GetSqlValue(QStringLiteral("select ") + SQLLang.TopWord
                                + QStringLiteral(" 1 Order_ID from aOutMemo where Client_ID2=? and ComUnit_ID=? and RowNo=1 "
                                                 "order by Order_ID DESC "),
                            {client, unit}, order))
        return false;
    bool changed = false;
    if (!order.isEmpty()) {
        QSqlDatabase db = MVars->Connection();
        DbTransaction tx(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral(" update aOutMemo set Balance_Integral=Balance_Integral-(") + points
                  + QStringLiteral(") where Client_ID2=? and Order_ID=? and ComUnit_ID=? and RowNo=1 "));
        q.addBindValue(client);
        q.addBindValue(order);
        q.addBindValue(unit);
        changed = tx.isOpen() && q.exec() && q.numRowsAffected() > 0;
        q.finish();
        changed = changed && tx.commit();
    }
    if (!changed) {
        TMVars::ShowWarning(QStringLiteral("积分清零失败"));
        return false;
    }
    MVars->OpLogLines.clear();
    MVars->OpLogLines << QStringLiteral(" 时间:") + MVars->LogDate + QStringLiteral(" 客户编号:") + client;
    TDBVarOpLog::WriteOpLog(QStringLiteral("积分:") + points + QStringLiteral("被清零 "));
    TMVars::ShowInfo(QStringLiteral(" 客户编号为") + client + QStringLiteral("的积分清零成功！"));
    return true;
}

bool DumpTableSql(const QString& table, const QString& file)
{
    QSqlQuery q(MVars->Connection());
    q.setForwardOnly(true);
    if (!MVars->OpenSql(q, QStringLiteral(" select * from ") + table))
        return false;
    QString text;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        if (text.isEmpty())
            text = QStringLiteral("delete from ") + table + QStringLiteral(";");
        QStringList names, values;
        for (int i = 0; i < rec.count(); ++i) {
            names << rec.fieldName(i);
            QString v = ExchangeValueText(rec.field(i), i, rec.value(i), EmptyDates::TableRows);
            if (rec.fieldName(i).compare(QLatin1String("Input_DateTime"), Qt::CaseInsensitive) == 0) {
                for (const QString& marker : {QStringLiteral("上午"), QStringLiteral("下午")})
                    v.remove(marker);
                v = v.simplified();
            }
            values << SQLLang.Quote(v);
        }
        text += QStringLiteral("\r\ninsert into ") + table + QLatin1Char('(') + names.join(QLatin1Char(','))
                + QStringLiteral(")Values(") + values.join(QLatin1Char(',')) + QStringLiteral(");");
    }
    q.finish();
    return text.isEmpty() || appendScriptText(text, file);
}

bool RunScriptFile(const QString& file)
{
    TDBVarProgress::StepBusy(5);
    QString text;
    if (!TMVars::ReadTextFile(file, text)) {
        TDBVarProgress::EndBusy();
        return false;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype total = qMax<qsizetype>(1, text.size());
    // One transaction: a script that stops part-way leaves the database as it was.
    const SaveOutcome r = SaveScope::run([&] {
        qsizetype done = 0;
        for (const QString& raw : lines) {
            done += raw.size() + 1;
            QString statement = raw.trimmed();
            if (statement.isEmpty())
                continue;
            if (statement.endsWith(QLatin1Char(';')))
                statement.chop(1);
            if (!MVars->ExecSql(statement, QVariantList{}))
                return false;
            TDBVarProgress::SetBusyPos(int(done * 95 / total) + 5);
        }
        return true;
    });
    TDBVarProgress::EndBusy();
    return r.ok;
}

}  // namespace admin
