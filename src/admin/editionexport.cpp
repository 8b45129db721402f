/*
 * Exports the tables of the current database as up to four script files for another edition.
 * EditionFiles lists the tables of each file, EditionFileBase and EditionFilePath build the names,
 * and WriteEditionFiles does the work in passes: probe each target, dump the tables into ".part"
 * files, then move these to their final names. The list keeps four entries in a fixed order, with
 * an empty table list for a file that was not asked for, and the result and message follow that
 * order.
 */
#include "admin/editionexport.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>

#include "admin/exchange.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_sql.h"

namespace admin {

namespace {

QStringList words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QStringList basicTables(char edition)
{
    // Adjacent literals are joined into one, so each line but the last of a list must end with a
    // space, or two table names would run together.
    QStringList t = words("cComUnit cMaterialBigType cMidType cMaterialTinyType cMaterialUnit aMaterial aMateGroup "
                          "aStorePos cClientType cBalanceMode cProvince cCity cEnrollment cEduDegree cMetier "
                          "cFamilyStructrue cFamilyMInclude cCardType cColor cAmtMode cEarnType cPayType ciBillType "
                          "ciBizType coBillType coBizType cSupplyType cTrafficMode "
                          "sPara sPaEx sGroup sGroupPower sOperator "
                          "aStuff aClient cSupplierCom");
    if (edition == '1' || edition == '3' || edition == '5')
        t << words("cReagentType gStoreRec gTrainRec gEquipment gNotQuaMedi gMediCare");
    if (edition == '4')
        t << words("cFixMode bCarFix bCarSubFix bSettle bCarPre");
    return t;
}

QSet<QString> existingTables()
{
    QSet<QString> names;
    // Trimmed and upper-cased, so the lookup must upper-case its name too; differences in letter
    // case then do not matter.
    for (const QString& t : TMVarsSql::Connection().tables())
        names.insert(t.trimmed().toUpper());
    return names;
}


// The temporary file sits beside the final one, so putting it in place is a rename within one
// folder.
QString partFile(const QString& path) { return path + QStringLiteral(".part"); }

void removeParts(const QList<EditionFile>& files, const QString& base)
{
    // Covers the files not reached yet as well; removing a file that does not exist does no harm.
    for (const EditionFile& f : files)
        QFile::remove(partFile(EditionFilePath(base, f.kind)));
}

// Creates and removes the file's temporary name: false when the folder takes no file.
bool writable(const QString& part)
{
    QFile probe(part);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    return probe.remove();
}

}  // namespace

QList<EditionFile> EditionFiles(char edition, bool purchase, bool sales, bool finance)
{
    // A file not asked for keeps its place with an empty list.
    const auto when = [](bool asked, const char* tables) { return asked ? words(tables) : QStringList(); };
    return {
        {QStringLiteral("基础"), basicTables(edition)},
        {QStringLiteral("采购"), when(purchase, "aAuditor aIndent aReceipt aCheck")},
        {QStringLiteral("销售"), when(sales, "aOutMemo aOutPrice aHold aPact")},
        {QStringLiteral("财务"), when(finance, "aShouldGet aComeAmt aSupplierPay aGoAmt")},
    };
}

QString EditionFileBase(const QString& chosen)
{
    // Letter case is ignored: both "D:/x/a.zlvt" and "D:/x/a.ZLVT" give "D:/x/a".
    const qsizetype at = chosen.indexOf(QLatin1Char('.') + kEditionFileExt, 0, Qt::CaseInsensitive);
    return at < 0 ? chosen : chosen.left(at);
}

QString EditionFilePath(const QString& base, const QString& kind)
{
    return base + kind + QLatin1Char('.') + kEditionFileExt;
}

EditionExportResult WriteEditionFiles(const QList<EditionFile>& files, const QString& base)
{
    EditionExportResult r;
    // All targets are probed before the first dump, so a locked folder or a read-only old file
    // ends the export before any table is read.
    for (const EditionFile& f : files) {
        const QString path = EditionFilePath(base, f.kind);
        if (!f.tables.isEmpty() && (!writable(partFile(path)) || (QFileInfo::exists(path) && !QFileInfo(path).isWritable()))) {
            r.failure = QStringLiteral("无法写入文件：") + path;
            return r;
        }
    }
    const QSet<QString> existing = existingTables();
    for (const EditionFile& f : files) {
        const QString path = EditionFilePath(base, f.kind);
        const QString part = partFile(path);
        // The tables of a file are dumped one after another into the same part, so remains of an
        // earlier run must go first.
        QFile::remove(part);
        for (const QString& table : f.tables) {
            if (!existing.contains(table.toUpper()))
                continue;
            // A table without rows writes nothing; one that cannot be read or written fails the export.
            if (!DumpTableSql(table, part)) {
                r.failure = QStringLiteral("表 ") + table + QStringLiteral(" 未能写入文件：") + path;
                removeParts(files, base);
                return r;
            }
        }
        // Steps for files without tables too, so four files always add 20.
        TDBVarProgress::StepBusy(5);
    }
    // Every file is whole: each replaces the file of its name.
    for (const EditionFile& f : files) {
        const QString path = EditionFilePath(base, f.kind);
        const QString part = partFile(path);
        if (f.tables.isEmpty())
            continue;
        // QFile::rename does not overwrite, hence the removal first. When none of the tables had
        // rows there is no part: the old file goes and nothing replaces it.
        if ((QFileInfo::exists(path) && !QFile::remove(path))
            || (QFileInfo::exists(part) && !QFile::rename(part, path))) {
            r.failure = QStringLiteral("无法写入文件：") + path;
            removeParts(files, base);
            return r;
        }
    }
    for (const EditionFile& f : files) {
        const QString path = EditionFilePath(base, f.kind);
        // An empty string holds the place of a file that was not written.
        r.written << (QFileInfo::exists(path) && !f.tables.isEmpty() ? path : QString());
    }
    r.ok = true;
    return r;
}

QString EditionExportMessage(const QStringList& written)
{
    // The first path follows the text directly. For {a, "", "", d} the result is a, two blank
    // lines, then d.
    return QStringLiteral("转换文件已保存到") + written.join(QStringLiteral("\r\n"));
}

}  // namespace admin
