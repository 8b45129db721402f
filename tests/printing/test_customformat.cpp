// Custom formats ("自定义格式") on Firebird: the three queries with their captions, the grouping,
// the fields an edition hides, the prices left out, the right and the unit, and the template file
// asked for, designed, printed or edited.
#include "printdialog_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>

#include "printing/dialog/customformat.h"
#include "printing/designer/templatefile.h"
#include "printing/designer/tqrsmeditor_f.h"
#include "printing/designer/tqrsmprerpt_f.h"
#include "printing/designer/tsmreport.h"

namespace PRADOMI_TEST_FILE {

using printing::TBeginPrint_F;

namespace {

class CustomFormat : public PrintDialogTest {
protected:
    void SetUp() override
    {
        PrintDialogTest::SetUp();
        // The designer and the preview the component opens modally: recorded by class, then closed.
        other = [this](QWidget* w) {
            QString name = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
            if (name == QStringLiteral("TQRSMEditor_F"))
                name += w->windowState().testFlag(Qt::WindowMaximized) ? QStringLiteral("(max)") : QString();
            if (auto* preview = qobject_cast<printing::TQRSMPreRpt_F*>(w))
                name += QStringLiteral("(%1)").arg(preview->Pages().count());
            windows << name;
            return 0;
        };
    }

    // Runs fn on the open dialog of the document and returns the designer's and previews' windows
    // it opened modally, and those left open (class names).
    QStringList run(const QString& type, const QString& no, std::function<void(TBeginPrint_F*)> fn,
                    printing::TDataRows* data = nullptr, const QString& sql = QString())
    {
        windows.clear();
        open(type, no, [&](TBeginPrint_F* d) {
            fn(d);
            if (d->CustomReport->Designer && d->CustomReport->Designer->isVisible())
                windows << QStringLiteral("open TQRSMEditor_F");
            if (data)
                *data = d->CustomReport->DataSet;
        }, QString(), sql);
        return windows;
    }

    // A template of one label over the first field.
    void writeTemplate(const QString& name)
    {
        printing::TReportDef def;
        def.Name = QStringLiteral("QRSMReport");
        printing::TReportBand& detail = def.addBand(printing::BandKind::Detail, QStringLiteral("QRBand1"), 30);
        printing::TReportItem field = printing::makeItem(printing::ItemKind::DBText, QStringLiteral("QRDBText1"), 10, 5, 120, 20);
        field.Field = QStringLiteral("入库单号");
        detail.Items << field;
        QString error;
        ASSERT_TRUE(printing::writeTemplateFile(file(name), printing::ReportTemplateHeader{QStringLiteral("QRMemo"), {}, {},
                                                                                           QStringLiteral("2001-02-08"), true, false},
                                                def, error))
            << qPrintable(error);
    }

    QStringList windows;
};

} // namespace

// The sales-out data: grouped lines under Chinese field names, service lines by the choice, prices
// as 0 when not printed, fields by edition; "设计自定义格式" designs at once.
TEST_F(CustomFormat, SalesOutData)
{
    printing::TDataRows data;
    const QString templateFile = file("RptOut/出库单.er");
    QStringList calls = run(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        FormDriver drive(d);
        d->NSelfRpt->trigger();
        EXPECT_EQ(d->eStyleOut->currentText(), QStringLiteral("自定义格式"));
        EXPECT_FALSE(printing::OwnVisible(d->PageControl1));
    }, &data);
    EXPECT_EQ(calls, (QStringList{"TQRSMEditor_F(max)"}));
    EXPECT_TRUE(msgs.shown.isEmpty());
    EXPECT_TRUE(QDir(file("RptOut")).exists());
    EXPECT_EQ(printing::SMStruct.FileName, templateFile);
    EXPECT_EQ(printing::SMStruct.Title, QStringLiteral("出库单"));
    EXPECT_EQ(printing::SMStruct.Kind, QLatin1Char('R'));
    EXPECT_EQ(data.Fields.mid(0, 5), (QStringList{"行号", "出库日期", "出库单号", "商品编号", "自设编号"}));
    EXPECT_TRUE(data.Fields.contains(QStringLiteral("发票费")));
    EXPECT_TRUE(data.Fields.contains(QStringLiteral("剂型")));  // edition '3'
    for (const char* hidden : {"车型", "车牌号", "维修里程"})
        EXPECT_FALSE(data.Fields.contains(QString::fromUtf8(hidden))) << hidden;
    ASSERT_EQ(data.count(), 1);  // the two G1 lines grouped; the service line left out
    EXPECT_EQ(data.number(0, QStringLiteral("出库数量")), 5);
    EXPECT_EQ(data.number(0, QStringLiteral("出库单价")), 12);
    EXPECT_EQ(data.number(0, QStringLiteral("行号")), 1);

    // Service lines printed; prices left out; in edition '4' the car fields and no dosage form.
    SysPara.EditionNo = '4';
    run(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        d->cbPrnFW->setChecked(true);
        d->cbNonePrice->setChecked(true);
        d->NSelfRpt->trigger();
    }, &data);
    ASSERT_EQ(data.count(), 2);
    EXPECT_EQ(data.text(1, QStringLiteral("商品编号")), QStringLiteral("FW01"));
    for (const char* price : {"出库单价", "零售金额", "销售金额", "零售价", "应收金额", "实收金额", "欠款"})
        EXPECT_EQ(data.number(0, QString::fromUtf8(price)), 0) << price;
    EXPECT_TRUE(data.Fields.contains(QStringLiteral("车牌号")));
    EXPECT_FALSE(data.Fields.contains(QStringLiteral("剂型")));
}

// Printing a missing template asks first; an existing one prints or opens for editing.
TEST_F(CustomFormat, TemplateFile)
{
    const QString templateFile = file("RptIn/入库单.er");
    const QString question = QStringLiteral("自定义格式报表文件 ") + templateFile + QStringLiteral(" 不存在，要新建吗？");
    msgs.answer(IDNO);
    QStringList calls = run(QStringLiteral("入库单"), QStringLiteral("RK001"), [](TBeginPrint_F* d) { d->PrintCustomFormat('P'); });
    EXPECT_EQ(msgs.last(), question);
    EXPECT_TRUE(calls.isEmpty());

    msgs.answer(IDYES);
    printing::TDataRows data;
    calls = run(QStringLiteral("入库单"), QStringLiteral("RK001"), [](TBeginPrint_F* d) { d->PrintCustomFormat('P'); }, &data);
    EXPECT_EQ(calls, (QStringList{"TQRSMEditor_F(max)"}));
    EXPECT_EQ(printing::SMStruct.FileName, templateFile);
    EXPECT_EQ(data.Fields.mid(0, 3), (QStringList{"入库日期", "入库单号", "商品编号"}));
    EXPECT_EQ(data.count(), 2);
    EXPECT_EQ(data.number(0, QStringLiteral("单价")), 3.5);

    // An existing template prints its rows in the designer's preview, or opens in the designer.
    writeTemplate(QStringLiteral("RptIn/入库单.er"));
    msgs.clear();
    calls = run(QStringLiteral("入库单"), QStringLiteral("RK001"), [](TBeginPrint_F* d) {
        d->PrintCustomFormat('P');
        d->PrintCustomFormat('E');
        ASSERT_TRUE(d->CustomReport->Designer);
        EXPECT_TRUE(d->CustomReport->Designer->Doc()->HasLayout());
        printing::TReportDef loaded = d->CustomReport->Designer->Doc()->Def();
        ASSERT_TRUE(loaded.item(QStringLiteral("QRDBText1")));
        EXPECT_EQ(loaded.item(QStringLiteral("QRDBText1"))->Field, QStringLiteral("入库单号"));
    });
    EXPECT_EQ(calls, (QStringList{"TQRSMPreRpt_F(1)", "open TQRSMEditor_F"}));
    EXPECT_TRUE(printing::SMStruct.SaveInPlace);
    EXPECT_EQ(printing::SMStruct.FileName, templateFile);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());

    // The designer and the print told of a file that went missing.
    printing::TSMReport report;
    report.TemplateEdit({}, file("RptIn/无.er"), 'R', true);
    EXPECT_EQ(msgs.last(), file("RptIn/无.er") + QStringLiteral("  文件丢失！"));
    EXPECT_FALSE(report.Designer);
    msgs.clear();
    report.TemplatePrint({}, file("RptIn/无.er"));
    EXPECT_EQ(msgs.texts(), QStringList{file("RptIn/无.er") + QStringLiteral("  文件丢失！")});
}

// Only the current unit's document, only with the type's right; no rows, no designer.
TEST_F(CustomFormat, RightsUnitAndEmptyData)
{
    QStringList calls = run(QStringLiteral("入库单"), QStringLiteral("RK009"), [](TBeginPrint_F* d) { d->PrintCustomFormat('E'); });
    EXPECT_EQ(msgs.last(), QStringLiteral("没有可打印的记录"));
    EXPECT_TRUE(calls.isEmpty());
    msgs.clear();
    calls = run(QStringLiteral("出库单"), QStringLiteral("XS999"), [](TBeginPrint_F* d) { d->PrintCustomFormat('E'); });
    EXPECT_EQ(msgs.last(), QStringLiteral("没有可打印的记录"));

    ASSERT_TRUE(SetTestOperator(QStringLiteral("PRN01"), {"B1"}));
    msgs.clear();
    calls = run(QStringLiteral("出库单"), QStringLiteral("XS001"), [](TBeginPrint_F* d) { d->PrintCustomFormat('E'); });
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));
    calls = run(QStringLiteral("入库单"), QStringLiteral("RK001"), [](TBeginPrint_F* d) { d->PrintCustomFormat('E'); });
    EXPECT_EQ(calls, (QStringList{"TQRSMEditor_F(max)"}));
}

// Price labels read the view the base query reads, with its condition.
TEST_F(CustomFormat, PriceLabels)
{
    struct Case {
        const char* base;
        const char* from;
    };
    for (const Case& c : {Case{"select * from V_aMateSel where SelType_ID='JQ' order by RowNo ",
                               " from V_aMateSel where SelType_ID='JQ' order by RowNo "},
                          Case{" select * from V_aAuditor where InWare_No='RK001' ", " from V_aAuditor where InWare_No='RK001' "},
                          Case{" select * from V_aMaterial where Material_ID='G1' ", " from v_aMaterial where Material_ID='G1' "}}) {
        const popcode::BoundSql q = printing::CustomFormatSql(QStringLiteral("价签"), QString(), QString::fromUtf8(c.base), false,
                                                              {}, QStringLiteral("01"));
        EXPECT_TRUE(q.sql.endsWith(QString::fromUtf8(c.from))) << qPrintable(q.sql);
    }
    write({"insert into aMateSel (SelType_ID, RowNo, Material_ID) values ('JQ', 1, 'G1')",
           "insert into aMateSel (SelType_ID, RowNo, Material_ID) values ('JQ', 2, 'FW01')"});
    printing::TDataRows data;
    const QStringList calls = run(QStringLiteral("价签"), QStringLiteral("G1"), [](TBeginPrint_F* d) { d->PrintCustomFormat('E'); },
                                  &data, QStringLiteral("select * from V_aMateSel where SelType_ID='JQ' order by RowNo "));
    EXPECT_EQ(calls, (QStringList{"TQRSMEditor_F(max)"}));
    EXPECT_EQ(printing::SMStruct.Kind, QLatin1Char('D'));
    EXPECT_EQ(data.Fields.mid(0, 3), (QStringList{"商品号", "商品名称", "计量单位"}));
    ASSERT_EQ(data.count(), 2);
    EXPECT_EQ(data.text(0, QStringLiteral("商品号")), QStringLiteral("G1"));
    EXPECT_EQ(data.number(0, QStringLiteral("零售价")), 12);
}

} // namespace PRADOMI_TEST_FILE
