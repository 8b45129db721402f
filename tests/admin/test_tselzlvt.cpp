// The conversion files for another edition: the four files and their tables by edition and ticked
// boxes, the window's dialog and message, the files building a database of another edition with
// equal rows, and a target that takes no file leaving nothing behind.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <map>

#include "admin/editionexport.h"
#include "admin/exchange.h"
#include "admin/tselzlvt_f.h"
#include "admin_fixture.h"
#include "core/formregistry.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "dialoganswer.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

namespace {

QStringList names(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

const QStringList kBasic = names(
    "cComUnit cMaterialBigType cMidType cMaterialTinyType cMaterialUnit aMaterial aMateGroup aStorePos cClientType "
    "cBalanceMode cProvince cCity cEnrollment cEduDegree cMetier cFamilyStructrue cFamilyMInclude cCardType cColor "
    "cAmtMode cEarnType cPayType ciBillType ciBizType coBillType coBizType cSupplyType cTrafficMode sPara sPaEx sGroup "
    "sGroupPower sOperator aStuff aClient cSupplierCom");
const QStringList kMedicine = names("cReagentType gStoreRec gTrainRec gEquipment gNotQuaMedi gMediCare");
const QStringList kRepair = names("cFixMode bCarFix bCarSubFix bSettle bCarPre");
const QStringList kPurchase = names("aAuditor aIndent aReceipt aCheck");
const QStringList kSales = names("aOutMemo aOutPrice aHold aPact");
const QStringList kFinance = names("aShouldGet aComeAmt aSupplierPay aGoAmt");

// The tables a conversion file deletes and fills, in order.
QStringList tablesIn(const QString& file)
{
    QStringList out;
    const QString del = QStringLiteral("delete from ");
    for (const QString& line : TMVarsFiles::ReadTextFile(file).split(QLatin1Char('\n'))) {
        if (line.startsWith(del))
            out << line.mid(del.size()).section(QLatin1Char(';'), 0, 0);
    }
    return out;
}

// A value as a conversion file carries it: trimmed, and an empty number or date the same as none.
QString carried(const QVariant& v)
{
    if (v.isNull())
        return {};
    QString text = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate) : v.toString().trimmed();
    if (text == QLatin1String("0") || text.startsWith(QLatin1String("1900-01-01")))
        return {};
    return text;
}

// Every row of the table over the given columns (all of the table's when empty), sorted.
QStringList rowsOf(const QString& table, QStringList& columns)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!q.exec(QStringLiteral("select * from ") + table))
        return {QStringLiteral("unreadable")};
    if (columns.isEmpty()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            columns << rec.fieldName(i);
    }
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (const QString& c : columns)
            values << carried(q.value(c));
        rows << values.join(QLatin1Char('|'));
    }
    q.finish();
    rows.sort();
    return rows;
}

struct Snapshot {
    QStringList columns;
    QStringList rows;
};

// A database of the edition with scripted boxes, without the admin fixture's program folder.
struct EditionDb {
    explicit EditionDb(const QString& edition) : db(edition) {}
    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};

class EditionExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.ok()) << a.error;
        for (const char* sql : {
                 "update cComUnit set ComUnit_Name='总店' where ComUnit_ID='01'",
                 "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Retail_Price, Cost_Price) "
                 "values ('M1', 'O''Brien 胶囊; delete', '  pad  ', 12.5, 0)",
                 "insert into gTrainRec (ComUnit_ID, ListNo, Begin_Time, Teach_Man, Train_Content) "
                 "values ('01', 1, '2026-02-03 09:10:00', '张三', 'GSP 培训')",
                 "insert into aIndent (ComUnit_ID, List_No, InDent_No, Material_ID, In_Num, Unit_Price) "
                 "values ('01', 1, 'D0001', 'M1', 3, 1.25)",
                 "insert into aOutPrice (ComUnit_ID, List_No, Price_No) values ('01', 1, 'P0001')",
                 "insert into aComeAmt (ComUnit_ID, ComeNo, Come_Amt, Remark) values ('01', 1, 88.8, '收款')",
             })
            ASSERT_TRUE(TMVarsSql::ExecSql(QString::fromUtf8(sql))) << sql;
        if (TMVarsSql::SqlText(QStringLiteral("select count(*) from cComUnit where ComUnit_ID='01'"), {}) == QLatin1String("0"))
            ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '总店')")));
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
        TMVarsFormat::LogDate = QStringLiteral("2026-03-04");
        edition = SysPara.EditionNo;
        SysPara.EditionNo = '1';
        w = std::make_unique<admin::TselZlvt_F>();
        w->show();
        d = std::make_unique<FormDriver>(w.get());
    }
    void TearDown() override { SysPara.EditionNo = edition; }
    QString bak(const QString& name) const { return ::Setup.BakPath + QLatin1Char('/') + name; }
    QStringList zlvtFiles() const { return QDir(::Setup.BakPath).entryList({QStringLiteral("*.zlvt*")}, QDir::Files, QDir::Name); }

    AdminDb a;
    std::unique_ptr<admin::TselZlvt_F> w;
    std::unique_ptr<FormDriver> d;
    char edition = 0;
};

}  // namespace

// Four files, the basic one always; the medicine editions add their records to it, the repair
// edition its orders, the others neither; a box left unticked leaves its file without tables.
TEST(EditionFiles, TablesPerFileAndEdition)
{
    struct Case {
        char edition;
        bool in, out, acc;
        QStringList basicExtra;
    };
    const Case cases[] = {
        {'1', true, true, true, kMedicine},  {'3', true, false, true, kMedicine}, {'5', false, true, false, kMedicine},
        {'4', true, true, true, kRepair},    {'2', false, false, false, {}},      {'7', true, true, true, {}},
        {'0', true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        const QList<admin::EditionFile> files = admin::EditionFiles(c.edition, c.in, c.out, c.acc);
        ASSERT_EQ(files.size(), 4);
        const QStringList kinds{files[0].kind, files[1].kind, files[2].kind, files[3].kind};
        EXPECT_EQ(kinds, QStringList({"基础", "采购", "销售", "财务"}));
        EXPECT_EQ(files[0].tables, kBasic + c.basicExtra);
        EXPECT_EQ(files[1].tables, c.in ? kPurchase : QStringList());
        EXPECT_EQ(files[2].tables, c.out ? kSales : QStringList());
        EXPECT_EQ(files[3].tables, c.acc ? kFinance : QStringList());
    }
}

TEST(EditionFiles, NamesFromTheChosenFile)
{
    const QList<QPair<QString, QString>> cases{
        {"/bak/总店(2026-03-04).zlvt", "/bak/总店(2026-03-04)基础.zlvt"},
        {"/bak/a.zlvt.zlvt", "/bak/a基础.zlvt"},
        {"/bak/A.ZLVT", "/bak/A基础.zlvt"},
        {"/bak/转换", "/bak/转换基础.zlvt"},
    };
    for (const auto& [chosen, basic] : cases)
        EXPECT_EQ(admin::EditionFilePath(admin::EditionFileBase(chosen), QStringLiteral("基础")), basic) << chosen.toStdString();
}

// The window proposes unit and business date in the backup folder, writes the four files over any
// old one, and names them; the files build a database of another edition with the same rows.
TEST_F(EditionExport, FourFilesBuildAnotherEdition)
{
    EXPECT_EQ(FormRegistry::create(QStringLiteral("TselZlvt_F"), nullptr)->metaObject()->className(),
              QByteArray("admin::TselZlvt_F"));
    for (QCheckBox* box : {w->cbIn, w->cbOut, w->cbAcc})
        EXPECT_TRUE(box->isChecked());
    ASSERT_TRUE(writeAll(bak(QStringLiteral("总店(2026-03-04)基础.zlvt")), "old"));
    const QString chosen = bak(QStringLiteral("总店(2026-03-04).zlvt"));
    {
        DialogAnswer answer(chosen);
        ASSERT_TRUE(d->click(QStringLiteral("btnExportFile")));
        EXPECT_EQ(answer.proposed, QStringLiteral("总店(2026-03-04).zlvt"));
        EXPECT_EQ(QDir(answer.folder), QDir(::Setup.BakPath));
        EXPECT_EQ(answer.filters, QStringList{QStringLiteral("软件系列转换文件(*.zlvt)")});
    }
    QStringList paths;
    for (const char* kind : {"基础", "采购", "销售", "财务"})
        paths << bak(QStringLiteral("总店(2026-03-04)") + QString::fromUtf8(kind) + QStringLiteral(".zlvt"));
    EXPECT_EQ(a.msgs.texts(), QStringList{QStringLiteral("转换文件已保存到") + paths.join(QStringLiteral("\r\n"))});
    EXPECT_EQ(zlvtFiles().size(), 4) << zlvtFiles().join(QLatin1Char(' ')).toStdString();

    // Each file holds the tables with rows, in order; the chosen name itself is not written.
    const QStringList basic = tablesIn(paths[0]);
    EXPECT_EQ(basic.first(), QStringLiteral("cComUnit"));
    for (const char* t : {"aMaterial", "sPara", "sOperator", "gTrainRec"})
        EXPECT_TRUE(basic.contains(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(basic.contains(QStringLiteral("gStoreRec")));  // no rows
    QStringList order = basic;
    std::sort(order.begin(), order.end(), [&](const QString& x, const QString& y) {
        return (kBasic + kMedicine).indexOf(x) < (kBasic + kMedicine).indexOf(y);
    });
    EXPECT_EQ(basic, order);
    EXPECT_EQ(tablesIn(paths[1]), QStringList{QStringLiteral("aIndent")});
    EXPECT_EQ(tablesIn(paths[2]), QStringList{QStringLiteral("aOutPrice")});
    EXPECT_EQ(tablesIn(paths[3]), QStringList{QStringLiteral("aComeAmt")});
    EXPECT_FALSE(QFileInfo::exists(chosen));

    // What the files carry, as this database holds it.
    std::map<QString, Snapshot> source;
    for (const QString& file : paths)
        for (const QString& t : tablesIn(file)) {
            Snapshot& s = source[t];
            s.rows = rowsOf(t, s.columns);
        }
    QTemporaryDir keep;
    ASSERT_TRUE(keep.isValid());
    QStringList kept;
    for (const QString& p : paths) {
        kept << keep.filePath(QFileInfo(p).fileName());
        ASSERT_TRUE(QFile::copy(p, kept.last()));
    }
    d.reset();
    w.reset();
    a.db.reset();

    EditionDb other(QStringLiteral("sorvane"));
    ASSERT_TRUE(other.db.ok()) << other.db.error().toStdString();
    SysPara.EditionNo = '3';
    for (const QString& file : kept)
        ASSERT_TRUE(admin::RunScriptFile(file)) << file.toStdString() << " " << other.msgs.texts().join(' ').toStdString();
    for (auto& [table, s] : source) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_FALSE(s.rows.isEmpty());
        EXPECT_EQ(rowsOf(table, s.columns), s.rows);
    }
    EXPECT_EQ(TMVarsSql::SqlText(QStringLiteral("select Material_Name from aMaterial where Material_ID='M1'"), {}),
              QStringLiteral("O'Brien 胶囊; delete"));
}

// No box ticked: the basic file alone, listed with three empty lines; a name without the
// extension names the files after it.
TEST_F(EditionExport, UntickedBoxesGiveTheBasicFileAlone)
{
    for (QCheckBox* box : {w->cbIn, w->cbOut, w->cbAcc})
        box->setChecked(false);
    {
        DialogAnswer answer(bak(QStringLiteral("转换")));
        ASSERT_TRUE(d->click(QStringLiteral("btnExportFile")));
    }
    const QString basic = bak(QStringLiteral("转换基础.zlvt"));
    EXPECT_EQ(a.msgs.texts(), QStringList{QStringLiteral("转换文件已保存到") + basic + QStringLiteral("\r\n\r\n\r\n")});
    EXPECT_EQ(zlvtFiles(), QStringList{QStringLiteral("转换基础.zlvt")});
    EXPECT_TRUE(tablesIn(basic).contains(QStringLiteral("aMaterial")));
}

// A database that lacks an edition's tables writes the others without a word about them.
TEST_F(EditionExport, TablesThisDatabaseLacksAreLeftOut)
{
    const QList<admin::EditionFile> files = admin::EditionFiles('4', false, false, false);
    ASSERT_TRUE(files[0].tables.contains(QStringLiteral("bCarFix")));
    const admin::EditionExportResult r = admin::WriteEditionFiles(files, bak(QStringLiteral("修理")));
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    EXPECT_EQ(r.written, QStringList({bak(QStringLiteral("修理基础.zlvt")), {}, {}, {}}));
    EXPECT_TRUE(a.msgs.texts().isEmpty()) << a.msgs.texts().join(' ').toStdString();
    const QStringList tables = tablesIn(r.written[0]);
    EXPECT_TRUE(tables.contains(QStringLiteral("aMaterial")));
    for (const QString& t : kRepair + kMedicine)
        EXPECT_FALSE(tables.contains(t)) << t.toStdString();
}

// A cancelled dialog writes nothing and says nothing; a target that takes no file says so and
// leaves nothing, not even the files of the kinds that could have been written.
TEST_F(EditionExport, CancelAndUnwritableTarget)
{
    d->whenModal<QFileDialog>([](QFileDialog* dlg) { QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection); });
    ASSERT_TRUE(d->click(QStringLiteral("btnExportFile")));
    EXPECT_TRUE(a.msgs.texts().isEmpty());
    EXPECT_TRUE(zlvtFiles().isEmpty());

    // The sales file's name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(bak(QStringLiteral("x销售.zlvt.part"))));
    const admin::EditionExportResult r = admin::WriteEditionFiles(admin::EditionFiles('1', true, true, true), bak(QStringLiteral("x")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, QStringLiteral("无法写入文件：") + bak(QStringLiteral("x销售.zlvt")));
    EXPECT_TRUE(zlvtFiles().isEmpty());

    const QString file = bak(QStringLiteral("none.txt"));
    ASSERT_TRUE(writeAll(file, "a file, not a folder"));
    const admin::EditionExportResult r2 = admin::WriteEditionFiles(admin::EditionFiles('1', false, false, false), file + QStringLiteral("/y"));
    EXPECT_FALSE(r2.ok);
    EXPECT_TRUE(r2.failure.startsWith(QStringLiteral("无法写入文件：")));
}

}  // namespace PRADOMI_TEST_FILE
