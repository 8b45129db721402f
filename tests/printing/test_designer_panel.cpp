// The designer's property panel over a layout being designed: the tab of the one selected item or
// band, filled from it; every edit applied at once as one undo step; the field and sum lists from
// rows read on Firebird; the system kinds, a band's font reaching its labels, the position boxes,
// pictures of every format Qt reads, and the word-art modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "core/msghost.h"
#include "core/tmvars_format.h"
#include "printing/designer/qrsmproperty.h"
#include "printing/dialog/customformat.h"
#include "support/formdriver.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;
using printing::designer::DesignDoc;
using printing::designer::TQRSMProperty;

namespace {

TReportItem item(ItemKind kind, const QString& name, double left, double top, const QString& text = QString())
{
    TReportItem i = makeItem(kind, name, left, top, 80, 17);
    i.Text = text;
    return i;
}

// A page header with a label and a data field on it, a detail band with one item of every kind.
TReportDef panelLayout()
{
    TReportDef def;
    TReportBand& header = def.addBand(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 68);
    TReportItem own = item(ItemKind::Label, QStringLiteral("QRLabel1"), 5, 20, QStringLiteral("打印时间："));
    own.OwnFont = true;
    own.Font.Size = 12;
    header.Items << own << item(ItemKind::Label, QStringLiteral("QRLabel2"), 200, 20, QStringLiteral("页眉"));
    TReportItem field = item(ItemKind::DBText, QStringLiteral("QRDBText9"), 100, 20, QStringLiteral("品名"));
    field.OwnFont = true;
    header.Items << field;
    TReportBand& detail = def.addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 40);
    TReportItem dbText = item(ItemKind::DBText, QStringLiteral("QRDBText1"), 10, 5, QStringLiteral("请选择字段名称"));
    dbText.Field = QStringLiteral("请选择字段名称");
    TReportItem sum = item(ItemKind::Expr, QStringLiteral("QRExpr1"), 300, 5, QStringLiteral("请选择求和字段"));
    TReportItem sys = item(ItemKind::SysData, QStringLiteral("QRSysData1"), 400, 5, QStringLiteral("请选择系统类型"));
    sys.SysData = SysDataKind::Date;
    TReportItem art = item(ItemKind::WordArt, QStringLiteral("QRLabel21"), 500, 5, QStringLiteral("艺术字"));
    art.Depth = 2;
    detail.Items << item(ItemKind::Label, QStringLiteral("QRLabel3"), 10, 5, QStringLiteral("标签")) << dbText << sum
                 << sys << item(ItemKind::Shape, QStringLiteral("QRShape1"), 0, 0) << item(ItemKind::Image, QStringLiteral("QRImage1"), 600, 2)
                 << item(ItemKind::DBImage, QStringLiteral("QRDBImage1"), 650, 2) << art
                 << item(ItemKind::RichText, QStringLiteral("QRRichText1"), 700, 2);
    return def;
}

// A user's choice of an entry of a list.
void choose(QComboBox* list, const QString& entry)
{
    ASSERT_TRUE(list) << qPrintable(entry);
    const int n = list->findText(entry);
    ASSERT_GE(n, 0) << qPrintable(entry);
    list->setCurrentIndex(n);
    emit list->activated(n);
    emit list->textActivated(entry);
}

// Types into a spin box as a user does: its text selected and erased, then the keys.
void retype(QSpinBox* box, const QString& text)
{
    ASSERT_TRUE(box);
    box->activateWindow();
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

class DesignerPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetLayout(panelLayout(), false);
        panel.OnDeleteEnabled = [this](bool on) { deleteEnabled = on; };
        panel.resize(900, 160);
        panel.show();
    }
    void TearDown() override { FormDriver::flushDeletes(); }

    void select(const QString& name) { doc.Select({name}); }
    const TReportItem& it(const QString& name) { return *doc.Item(name); }
    template <typename T>
    T* find(const char* name)
    {
        return drive.find<T>(QString::fromLatin1(name));
    }
    // Colour dialogs answered with colour.
    void answerColour(const QColor& colour)
    {
        drive.whenModal<QColorDialog>([colour](QColorDialog* d) {
            d->setCurrentColor(colour);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
    }

    ScriptedMessages boxes;
    DesignDoc doc;
    TQRSMProperty panel{doc};
    FormDriver drive{&panel};
    bool deleteEnabled = false;
};

} // namespace

// The tab of the selected kind alone, with its caption; a band shows its tab; another kind (rich
// text) hides every tab; two items selected leave the panel as it was; a cleared layout hides it.
TEST_F(DesignerPanel, TabOfTheSelection)
{
    struct Case {
        const char* name;
        int tab;  // -1: none
        const char* caption;
        bool deletable;
    } cases[] = {
        {"QRLabel3", TQRSMProperty::tsLabel, " 标签属性 ", true},
        {"QRDBText1", TQRSMProperty::tsField, " 字段属性 ", true},
        {"QRSysData1", TQRSMProperty::tsSys, " 日期/页码属性 ", true},
        {"QRShape1", TQRSMProperty::tsShape, " 表格线属性 ", true},
        {"QRImage1", TQRSMProperty::tsPicture, " 图片属性 ", true},
        {"QRDBImage1", TQRSMProperty::tsPicture, " 图片属性 ", true},
        {"QRExpr1", TQRSMProperty::tsSum, "合计值属性", true},
        {"DetailBand1", TQRSMProperty::tsBand, " 报表区域属性 ", false},
        {"QRLabel21", TQRSMProperty::tsFontLabel, " 艺术字属性 ", true},
        {"QRRichText1", -1, "", true},
    };
    QTabWidget* tabs = panel.PageControl1;
    EXPECT_FALSE(tabs->isVisible());
    for (const Case& c : cases) {
        select(QString::fromLatin1(c.name));
        EXPECT_EQ(deleteEnabled, c.deletable) << c.name;
        EXPECT_EQ(tabs->isVisible(), c.tab >= 0) << c.name;
        for (int t = 0; t < TQRSMProperty::TabCount; ++t)
            EXPECT_EQ(tabs->isTabVisible(t), t == c.tab) << c.name << " tab " << t;
        if (c.tab >= 0) {
            EXPECT_EQ(tabs->currentIndex(), c.tab) << c.name;
            EXPECT_EQ(tabs->tabText(c.tab), QString::fromUtf8(c.caption)) << c.name;
        }
    }
    EXPECT_EQ(doc.UndoStack()->count(), 0);  // showing changes nothing
    EXPECT_FALSE(doc.Modified());

    select(QStringLiteral("QRLabel3"));
    doc.Select({QStringLiteral("QRLabel3"), QStringLiteral("QRShape1")});
    EXPECT_EQ(tabs->currentIndex(), int(TQRSMProperty::tsLabel));
    EXPECT_TRUE(tabs->isVisible());
    doc.SetLayout(panelLayout(), true);  // the same names in a layout opened anew
    EXPECT_FALSE(tabs->isVisible());
    select(QStringLiteral("QRLabel3"));
    EXPECT_TRUE(tabs->isVisible());
    doc.Clear();
    EXPECT_FALSE(tabs->isVisible());
}

// Each tab filled from its item, one edit applied, one undo step that restores the item; typing a
// caption is one step for the whole word.
TEST_F(DesignerPanel, EachTabFillsAndApplies)
{
    struct Case {
        const char* select;
        std::function<void()> fillCheck;
        std::function<void()> edit;
        std::function<bool()> applied;
    };
    QString family;
    const Case cases[] = {
        {"QRLabel3", [&] { EXPECT_EQ(find<QLineEdit>("wCaption")->text(), QStringLiteral("标签")); },
         [&] { drive.type(QStringLiteral("wCaption"), QStringLiteral("合计金额")); },
         [&] { return it("QRLabel3").Text == QStringLiteral("合计金额"); }},
        {"QRLabel3", [&] { EXPECT_EQ(find<QComboBox>("wLabelSize")->currentText(), QStringLiteral("9")); },
         [&] { choose(find<QComboBox>("wLabelSize"), QStringLiteral("14")); },
         [&] { return it("QRLabel3").OwnFont && it("QRLabel3").Font.Size == 14; }},
        {"QRLabel3", [&] { EXPECT_FALSE(find<QToolButton>("wLabelFontBold")->isChecked()); },
         [&] { drive.click(QStringLiteral("wLabelFontBold")); }, [&] { return it("QRLabel3").Font.Bold; }},
        {"QRLabel3", [&] { EXPECT_EQ(find<QComboBox>("wFontName")->currentText(), QStringLiteral("宋体")); },
         [&] {
             family = find<QComboBox>("wFontName")->itemText(1);
             choose(find<QComboBox>("wFontName"), family);
         },
         [&] { return it("QRLabel3").Font.Name == family && find<QComboBox>("wFontName")->currentText() == family; }},
        {"QRLabel3", [&] { EXPECT_EQ(find<QComboBox>("eLabelAlignment")->currentText(), QStringLiteral("左对齐")); },
         [&] { choose(find<QComboBox>("eLabelAlignment"), QStringLiteral("右对齐")); },
         [&] { return it("QRLabel3").Alignment & Qt::AlignRight; }},
        {"QRLabel3", [] {},
         [&] {
             answerColour(Qt::red);
             drive.click(QStringLiteral("wLabelFontColor"));
         },
         [&] {
             return it("QRLabel3").Font.Color == QColor(Qt::red)
                    && find<QLabel>("wLabelFontColorShp")->palette().color(QPalette::Window) == QColor(Qt::red);
         }},
        {"QRLabel3", [] {},
         [&] {
             // No swatch: the dialog opens on the colour last chosen.
             drive.whenModal<QColorDialog>([](QColorDialog* d) {
                 EXPECT_EQ(d->currentColor(), QColor(Qt::red));
                 d->setCurrentColor(Qt::yellow);
                 QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
             });
             drive.click(QStringLiteral("btnLabelFill"));
         },
         [&] { return it("QRLabel3").Color == QColor(Qt::yellow) && !it("QRLabel3").Transparent; }},
        {"QRDBText1", [&] { EXPECT_EQ(find<QSpinBox>("wTextHeight")->value(), 17); },
         [&] { retype(find<QSpinBox>("wTextHeight"), QStringLiteral("25")); }, [&] { return it("QRDBText1").Height == 25; }},
        {"QRShape1", [&] { EXPECT_TRUE(find<QToolButton>("BtnShpFill")->isEnabled()); },
         [&] { choose(find<QComboBox>("eShpStyle"), QStringLiteral("水平平行线")); },
         [&] { return it("QRShape1").Shape == ShapeKind::TopAndBottom && !find<QToolButton>("BtnShpFill")->isEnabled(); }},
        {"QRShape1", [&] { EXPECT_EQ(find<QSpinBox>("eShpPenWidth")->value(), 1); },
         [&] { retype(find<QSpinBox>("eShpPenWidth"), QStringLiteral("3")); }, [&] { return it("QRShape1").PenWidth == 3; }},
        {"QRShape1", [] {},
         [&] {
             answerColour(Qt::blue);
             drive.click(QStringLiteral("BtnShpPen"));
         },
         [&] { return it("QRShape1").PenColor == QColor(Qt::blue); }},
        {"QRImage1", [&] { EXPECT_EQ(find<QSpinBox>("ePicX")->value(), 600); },
         [&] { retype(find<QSpinBox>("ePicWidth"), QStringLiteral("120")); }, [&] { return it("QRImage1").Width == 120; }},
        {"QRDBImage1", [&] { EXPECT_EQ(find<QSpinBox>("ePicY")->value(), 2); },
         [&] { retype(find<QSpinBox>("ePicY"), QStringLiteral("24")); }, [&] { return it("QRDBImage1").Top == 24; }},
        {"DetailBand1", [&] { EXPECT_EQ(find<QSpinBox>("wBandHeight")->value(), 40); },
         [&] { retype(find<QSpinBox>("wBandHeight"), QStringLiteral("55")); },
         [&] { return doc.Band(QStringLiteral("DetailBand1"))->Height == 55; }},
        {"DetailBand1", [&] { EXPECT_FALSE(find<QToolButton>("BtnBottom")->isChecked()); },
         [&] { drive.click(QStringLiteral("BtnBottom")); },
         [&] { return doc.Band(QStringLiteral("DetailBand1"))->Frame.Bottom; }},
        {"DetailBand1", [] {},
         [&] {
             answerColour(Qt::green);
             drive.click(QStringLiteral("BtnShapPen"));
         },
         [&] {
             return doc.Band(QStringLiteral("DetailBand1"))->Frame.Color == QColor(Qt::green)
                    && find<QLabel>("wShapPen")->palette().color(QPalette::Window) == QColor(Qt::green);
         }},
        {"QRLabel21", [&] { EXPECT_EQ(find<QLineEdit>("eCaption")->text(), QStringLiteral("艺术字")); },
         [&] { choose(find<QComboBox>("eTextStyle"), QStringLiteral("下凹字体1")); }, [&] { return it("QRLabel21").TextStyle == 3; }},
        {"QRLabel21", [&] { EXPECT_EQ(find<QSpinBox>("eDepth")->value(), 2); },
         [&] { find<QSpinBox>("eDepth")->stepUp(); }, [&] { return it("QRLabel21").Depth == 3; }},
        {"QRLabel21", [&] { EXPECT_TRUE(find<QToolButton>("eAlignLeft")->isChecked()); },
         [&] { drive.click(QStringLiteral("eAlignRight")); }, [&] { return it("QRLabel21").Alignment & Qt::AlignRight; }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.select) + " case " + std::to_string(n++));
        select(QString::fromLatin1(c.select));
        c.fillCheck();
        const TReportDef before = doc.Def();
        const int steps = doc.UndoStack()->index();
        doc.SetModified(false);
        c.edit();
        EXPECT_TRUE(c.applied());
        EXPECT_EQ(doc.UndoStack()->index(), steps + 1);
        EXPECT_TRUE(doc.Modified());
        doc.UndoStack()->undo();
        EXPECT_TRUE(doc.Def() == before);
        doc.UndoStack()->redo();
        EXPECT_TRUE(c.applied());
        doc.UndoStack()->undo();
    }
    // An undo shows on the tab at once; typing right after it is still one step.
    select(QStringLiteral("QRLabel3"));
    drive.type(QStringLiteral("wCaption"), QStringLiteral("甲"));
    doc.UndoStack()->undo();
    EXPECT_EQ(find<QLineEdit>("wCaption")->text(), QStringLiteral("标签"));
    const int steps = doc.UndoStack()->index();
    retype(find<QSpinBox>("eLabelLeft"), QStringLiteral("123"));
    drive.type(QStringLiteral("wCaption"), QStringLiteral("乙丙"));
    EXPECT_EQ(doc.UndoStack()->index(), steps + 2);
    EXPECT_EQ(it("QRLabel3").Left, 123);
    doc.UndoStack()->undo();
    doc.UndoStack()->undo();
    EXPECT_EQ(it("QRLabel3").Left, 10);
    EXPECT_EQ(it("QRLabel3").Text, QStringLiteral("标签"));
}

// The field lists from rows read on Firebird: every field by its caption; the sum list only the
// numeric ones. A data field stores the field and shows it; a sum totals "sum([field])", and
// capital money words put "大写" in front once, however often chosen.
TEST_F(DesignerPanel, FieldAndSumLists)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    TDataRows rows;
    const QStringList fields{"品名", "出库数量", "出库单价", "金额", "件数", "出库日期"};
    ASSERT_TRUE(ReadCustomRows({"select cast('甲' as varchar(20)), cast(2 as double precision), cast(1.5 as numeric(15,2)),"
                                " cast(null as double precision), cast(3 as integer), current_date from rdb$database",
                                {}},
                               fields, rows));
    panel.SetFields(rows);

    select(QStringLiteral("QRDBText1"));
    auto* list = find<QComboBox>("wTextField");
    EXPECT_EQ(list->count(), fields.size());
    EXPECT_EQ(list->currentIndex(), -1);  // "请选择字段名称": nothing chosen yet
    choose(list, QStringLiteral("出库单价"));
    EXPECT_EQ(it("QRDBText1").Field, QStringLiteral("出库单价"));
    EXPECT_EQ(it("QRDBText1").Text, QStringLiteral("出库单价"));
    select(QStringLiteral("QRLabel3"));
    select(QStringLiteral("QRDBText1"));
    EXPECT_EQ(list->currentText(), QStringLiteral("出库单价"));

    select(QStringLiteral("QRExpr1"));
    auto* sums = find<QComboBox>("eExprField");
    QStringList numeric;
    for (int n = 0; n < sums->count(); ++n)
        numeric << sums->itemText(n);
    EXPECT_EQ(numeric, (QStringList{"出库数量", "出库单价", "金额", "件数"}));
    auto* format = find<QComboBox>("eResultType");
    EXPECT_EQ(format->currentText(), QStringLiteral("数字格式"));
    choose(format, QStringLiteral("中文大写金额格式"));
    EXPECT_EQ(it("QRExpr1").ResultType, QStringLiteral("中文"));
    EXPECT_EQ(it("QRExpr1").Text, QStringLiteral("大写请选择求和字段"));
    choose(sums, QStringLiteral("出库单价"));
    choose(format, QStringLiteral("中文大写金额格式"));
    select(QStringLiteral("QRLabel3"));
    select(QStringLiteral("QRExpr1"));
    choose(format, QStringLiteral("中文大写金额格式"));
    EXPECT_EQ(it("QRExpr1").Expression, QStringLiteral("sum([出库单价])"));
    EXPECT_EQ(it("QRExpr1").Text, QStringLiteral("大写sum([出库单价])"));
    EXPECT_EQ(sums->currentText(), QStringLiteral("出库单价"));
    EXPECT_EQ(format->currentText(), QStringLiteral("中文大写金额格式"));

    // Printed at the end of the report: the total in capital money words, the design caption nowhere.
    TReport report(doc.Def());
    report.Def.addBand(BandKind::Summary, QStringLiteral("SummaryBand1"), 30).Items << it("QRExpr1");
    report.Data = &rows;
    report.Prepare();
    QStringList printed;
    for (const TPreparedPage& page : report.Pages().Pages)
        for (const TDrawOp& op : page.Ops)
            printed << op.Text;
    EXPECT_TRUE(printed.contains(TMVarsFormat::MoneyInCapitals(1.5))) << printed.join(u'|').toStdString();
    EXPECT_FALSE(printed.join(u'|').contains(QStringLiteral("大写")));
    choose(format, QStringLiteral("数字格式"));
    EXPECT_EQ(it("QRExpr1").ResultType, QStringLiteral("数字"));
    EXPECT_EQ(it("QRExpr1").Text, QStringLiteral("sum([出库单价])"));
}

// The seven system kinds: the entry sets the kind and drops the new field's placeholder (it would
// print in front of the value); the tab shows the kind.
TEST_F(DesignerPanel, SystemKinds)
{
    const struct {
        const char* entry;
        SysDataKind kind;
    } kinds[] = {{"日期", SysDataKind::Date},           {"时间", SysDataKind::Time},
                 {"页码", SysDataKind::PageNumber},     {"日期与时间", SysDataKind::DateTime},
                 {"记录号", SysDataKind::DetailNo},     {"记录总数", SysDataKind::DetailCount},
                 {"报表标题", SysDataKind::ReportTitle}};
    select(QStringLiteral("QRSysData1"));
    auto* list = find<QComboBox>("wSysField");
    EXPECT_EQ(list->currentText(), QStringLiteral("日期"));
    for (const auto& k : kinds) {
        choose(list, QString::fromUtf8(k.entry));
        EXPECT_EQ(it("QRSysData1").SysData, k.kind) << k.entry;
        EXPECT_EQ(it("QRSysData1").Text, QString());
        select(QStringLiteral("QRLabel3"));
        select(QStringLiteral("QRSysData1"));
        EXPECT_EQ(list->currentText(), QString::fromUtf8(k.entry));
    }
}

// A band's font: set on the band, then on every label directly on it (a label with a font of its
// own included); a data field on the band and the labels of other bands keep theirs. One step.
TEST_F(DesignerPanel, BandFontReachesItsLabels)
{
    select(QStringLiteral("PageHeaderBand1"));
    const TFontSpec fieldFont = it("QRDBText9").Font;
    const TFontSpec detailLabel = doc.Def().Font;
    choose(find<QComboBox>("wBandSize"), QStringLiteral("16"));
    drive.click(QStringLiteral("wFontBold"));
    answerColour(Qt::darkRed);
    drive.click(QStringLiteral("wFontColor"));
    const TReportBand& band = *doc.Band(QStringLiteral("PageHeaderBand1"));
    EXPECT_EQ(band.Font.Size, 16);
    EXPECT_TRUE(band.Font.Bold);
    EXPECT_EQ(band.Font.Color, QColor(Qt::darkRed));
    for (const char* label : {"QRLabel1", "QRLabel2"}) {
        const TFontSpec f = designer::EffectiveFont(doc.Def(), band, it(QString::fromLatin1(label)));
        EXPECT_EQ(f.Size, 16) << label;
        EXPECT_TRUE(f.Bold) << label;
        EXPECT_EQ(f.Color, QColor(Qt::darkRed)) << label;
    }
    EXPECT_EQ(it("QRDBText9").Font, fieldFont);
    EXPECT_EQ(designer::EffectiveFont(doc.Def(), *doc.Band(QStringLiteral("DetailBand1")), it("QRLabel3")), detailLabel);

    // A label with its own font takes the band's whole font on a name change.
    const QString family = find<QComboBox>("wBandFont")->itemText(1);
    choose(find<QComboBox>("wBandFont"), family);
    EXPECT_EQ(it("QRLabel1").Font, doc.Band(QStringLiteral("PageHeaderBand1"))->Font);
    EXPECT_EQ(it("QRLabel1").Font.Name, family);
    doc.UndoStack()->undo();
    EXPECT_EQ(it("QRLabel1").Font.Name, QStringLiteral("宋体"));
    EXPECT_EQ(it("QRLabel1").Font.Size, 16);
}

// The place boxes take -5..1000: a place beyond 1000 shows 1000 and moves the item there; an
// emptied box or a lone minus moves it to -5; the text height takes 0..100.
TEST_F(DesignerPanel, PositionBoxes)
{
    doc.Change(QStringLiteral("far"), [](TReportDef& d) { d.item(QStringLiteral("QRLabel3"))->Left = 1500; });
    const int steps = doc.UndoStack()->index();
    select(QStringLiteral("QRLabel3"));
    auto* left = find<QSpinBox>("eLabelLeft");
    EXPECT_EQ(left->value(), 1000);
    EXPECT_EQ(it("QRLabel3").Left, 1000);
    EXPECT_EQ(doc.UndoStack()->index(), steps + 1);
    doc.UndoStack()->undo();  // the undo brings 1500 back, shown as 1000, and moves nothing
    EXPECT_EQ(it("QRLabel3").Left, 1500);
    EXPECT_EQ(left->value(), 1000);
    EXPECT_EQ(doc.UndoStack()->index(), steps);

    struct Case {
        const char* box;
        const char* typed;
        const char* item;
        double TReportItem::*field;
        double expected;
    } cases[] = {
        {"eLabelLeft", "", "QRLabel3", &TReportItem::Left, -5},
        {"eLabelTop", "-", "QRLabel3", &TReportItem::Top, -5},
        {"eLabelTop", "-3", "QRLabel3", &TReportItem::Top, -3},
        {"eLabelLeft", "999", "QRLabel3", &TReportItem::Left, 999},
        {"wTextHeight", "", "QRDBText1", &TReportItem::Height, 0},
        {"wTextHeight", "100", "QRDBText1", &TReportItem::Height, 100},
        {"eSysLeft", "", "QRSysData1", &TReportItem::Left, -5},
        {"eSumTop", "12", "QRExpr1", &TReportItem::Top, 12},
        {"eShpX", "7", "QRShape1", &TReportItem::Left, 7},
    };
    for (const Case& c : cases) {
        select(QString::fromLatin1(c.item));
        const int before = doc.UndoStack()->index();
        retype(find<QSpinBox>(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(it(QString::fromLatin1(c.item)).*c.field, c.expected) << c.box << " " << c.typed;
        EXPECT_EQ(find<QSpinBox>(c.box)->text(), QString::fromLatin1(c.typed)) << c.box;  // the text as typed
        find<QSpinBox>(c.box)->clearFocus();
        EXPECT_EQ(doc.UndoStack()->index(), before + 1) << c.box;
    }
    // "1500" typed: the box takes no fourth digit past 1000.
    select(QStringLiteral("QRLabel3"));
    retype(find<QSpinBox>("eLabelLeft"), QStringLiteral("1500"));
    EXPECT_EQ(it("QRLabel3").Left, 150);
}

// Pictures of every format Qt reads are loaded into the layout (the item takes their size); any
// other file gives the message and changes nothing. The dialog starts where the last one was.
TEST_F(DesignerPanel, LoadPictures)
{
    QTemporaryDir dir;
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    select(QStringLiteral("QRImage1"));
    const auto load = [&](const QString& file) {
        drive.whenModal<QFileDialog>([file](QFileDialog* d) {
            EXPECT_TRUE(d->nameFilters().first().startsWith(QStringLiteral("图片文件(*.BMP *.EMF *.ICO *.JPG *.TIF")));
            d->selectFile(file);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        drive.click(QStringLiteral("BtnLoadPic"));
    };
    for (const char* format : {"BMP", "JPG", "ICO", "TIF"}) {
        const QString file = dir.filePath(QStringLiteral("图片.") + QString::fromLatin1(format));
        ASSERT_TRUE(image.save(file, format)) << format;
        doc.Change(QStringLiteral("reset"), [](TReportDef& d) {
            TReportItem& i = *d.item(QStringLiteral("QRImage1"));
            i.PictureData.clear();
            i.AutoSize = false;
            i.Width = 80;
        });
        const int steps = doc.UndoStack()->index();
        load(file);
        const TReportItem& i = it("QRImage1");
        EXPECT_FALSE(i.PictureData.isEmpty()) << format;
        EXPECT_TRUE(QImage::fromData(i.PictureData).size() == QSize(24, 16)) << format;
        EXPECT_TRUE(i.AutoSize && !i.Stretch) << format;
        EXPECT_EQ(i.Width, 24) << format;
        EXPECT_EQ(doc.UndoStack()->index(), steps + 1) << format;
        EXPECT_EQ(panel.PictureFolder, dir.path());
    }
    EXPECT_TRUE(boxes.shown.isEmpty());

    // Auto-size off: the picture is stretched over the item.
    drive.click(QStringLiteral("ePicAutoSize"));
    EXPECT_TRUE(it("QRImage1").Stretch && !it("QRImage1").AutoSize);

    const TReportItem before = it("QRImage1");
    for (const char* other : {"图.EMF", "图.PSD", "图.PCX"}) {
        QFile f(dir.filePath(QString::fromUtf8(other)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x01\x00\x00\x00 not a picture Qt reads", 28);
        f.close();
        boxes.clear();
        load(f.fileName());
        ASSERT_EQ(boxes.shown.size(), 1) << other;
        EXPECT_EQ(boxes.last(), QStringLiteral("无法载入图片文件,可能是格式不符合 !"));
        EXPECT_EQ(boxes.shown.first().caption, QString());
        EXPECT_EQ(boxes.shown.first().kind, MsgKind::Info);
        EXPECT_TRUE(it("QRImage1") == before) << other;
    }
}

// Word art through its own setters: auto-fit and auto-size exclude each other, the measure boxes
// are typed only without auto-fit; an angle of 360 is 0 and a turned text keeps its auto-size.
TEST_F(DesignerPanel, WordArtModes)
{
    select(QStringLiteral("QRLabel21"));
    auto* autoSize = find<QToolButton>("eAutoSize");
    auto* autoFit = find<QToolButton>("eAutoFit");
    drive.click(QStringLiteral("eAutoFit"));
    EXPECT_TRUE(it("QRLabel21").AutoFit);
    EXPECT_FALSE(it("QRLabel21").AutoSize);
    EXPECT_TRUE(autoFit->isChecked());
    EXPECT_FALSE(autoSize->isChecked());
    EXPECT_FALSE(find<QSpinBox>("eFontWidth")->isEnabled());
    EXPECT_FALSE(find<QSpinBox>("eFontHeight")->isEnabled());
    drive.click(QStringLiteral("eAutoSize"));
    EXPECT_TRUE(it("QRLabel21").AutoSize);
    EXPECT_FALSE(it("QRLabel21").AutoFit);
    EXPECT_FALSE(autoFit->isChecked());
    EXPECT_TRUE(find<QSpinBox>("eFontWidth")->isEnabled());

    auto* angle = find<QSpinBox>("eAngle");
    angle->setValue(90);
    EXPECT_EQ(it("QRLabel21").Angle, 900);
    EXPECT_TRUE(it("QRLabel21").AutoSize);
    angle->setValue(360);
    EXPECT_EQ(it("QRLabel21").Angle, 0);
    EXPECT_EQ(angle->value(), 0);
    find<QSpinBox>("eFontWidth")->setValue(20);
    EXPECT_EQ(it("QRLabel21").FontWidth, 20);
    drive.type(QStringLiteral("eCaption"), QStringLiteral("新品"));
    EXPECT_EQ(it("QRLabel21").Text, QStringLiteral("新品"));
}

} // namespace PRADOMI_TEST_FILE
