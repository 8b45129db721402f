// Report template files: the header byte by byte, texts cut to their slots, the read checks with
// their boxes, bad files, the save and open dialogs, the save information, and a template that
// prints the same pages saved, loaded and printed.
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/gbk.h"
#include "designer_fixture.h"
#include "printing/designer/templatefile.h"
#include "printing/designer/tqrsmeditor_f.h"
#include "printing/designer/tqrsmsave_f.h"
#include "printing/designer/tsmreport.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;
using namespace designer_fixture;

namespace {

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class TemplateFile : public DesignerTest {};

} // namespace

// What the component writes: reserved bytes zero, the save dialog's initial values in length-
// prefixed slots with zero slack, then the layout's JSON.
TEST_F(TemplateFile, HeaderAsWritten)
{
    TSMReport report;
    const TReportDef def = documentLayout();
    ASSERT_TRUE(report.TemplateSave(def, path("出库单.er")));
    EXPECT_EQ(report.FileName, path("出库单.er"));
    const QByteArray bytes = readAll(path("出库单.er"));
    ASSERT_GT(bytes.size(), kTemplateHeaderBytes);
    struct Slot {
        int offset, width;
        QByteArray content;  // the length byte, the text, zero to the end of the slot
    };
    for (const Slot& s : {Slot{0, 22, {}}, Slot{22, 21, QByteArray("\x06QRMemo")}, Slot{43, 11, QByteArray(1, '\0')},
                          Slot{54, 21, QByteArray(1, '\0')}, Slot{75, 11, QByteArray("\x0a" "2001-02-08")},
                          Slot{86, 1, QByteArray("\x01")}, Slot{87, 1, QByteArray(1, '\0')}}) {
        QByteArray expected = s.content;
        expected.append(QByteArray(s.width - expected.size(), '\0'));
        EXPECT_EQ(bytes.mid(s.offset, s.width), expected) << "offset " << s.offset;
    }
    EXPECT_EQ(QJsonDocument::fromJson(bytes.mid(kTemplateHeaderBytes)).object(), toJson(def));
    const ReportTemplateHeader header = templateHeaderOf(bytes);
    EXPECT_EQ(header, (ReportTemplateHeader{QStringLiteral("QRMemo"), {}, {}, QStringLiteral("2001-02-08"), true, false}));
}

// Texts longer than their slot are cut byte-wise after the last whole character.
TEST_F(TemplateFile, TextsCutToTheirSlots)
{
    struct Case {
        const char* memo;
        const char* creator;
        const char* memoKept;
        const char* creatorKept;
    };
    for (const Case& c : {Case{"一二三四五六七八九十壹", "张三李四王五", "一二三四五六七八九十", "张三李四王"},
                          Case{"a一二三四五六七八九十", "ab张三李四王", "a一二三四五六七八九", "ab张三李四"},
                          Case{"abcdefghijklmnopqrstuvwxyz", "", "abcdefghijklmnopqrst", ""}}) {
        ReportTemplateHeader h;
        h.Memo = QString::fromUtf8(c.memo);
        h.Creator = QString::fromUtf8(c.creator);
        const QByteArray bytes = templateHeaderBytes(h);
        ASSERT_EQ(bytes.size(), kTemplateHeaderBytes);
        const ReportTemplateHeader back = templateHeaderOf(bytes);
        EXPECT_EQ(back.Memo, QString::fromUtf8(c.memoKept)) << c.memo;
        EXPECT_EQ(back.Creator, QString::fromUtf8(c.creatorKept)) << c.creator;
        const int memoBytes = gbk::byteLength(back.Memo);
        EXPECT_EQ(quint8(bytes.at(22)), memoBytes);
        EXPECT_EQ(bytes.mid(23 + memoBytes, 20 - memoBytes), QByteArray(20 - memoBytes, '\0')) << c.memo;
        const int creatorBytes = gbk::byteLength(back.Creator);
        EXPECT_EQ(bytes.mid(44 + creatorBytes, 10 - creatorBytes), QByteArray(10 - creatorBytes, '\0')) << c.creator;
    }
}

// The checks in order, for the four reading operations, with their boxes; the designer refuses a
// public read-only template that prints.
TEST_F(TemplateFile, ReadChecks)
{
    const TReportDef def = documentLayout();
    struct Case {
        const char* name;
        ReportTemplateHeader header;
        const char* whenPrinted;  // box text, "" when it opens
        const char* whenEdited;
        MsgKind kind;
    };
    const QString date = QStringLiteral("2001-02-08");
    const QList<Case> cases{
        {"kind", {{}, {}, QStringLiteral("R"), date, true, false}, "报表模板选择错误!", "报表模板选择错误!", MsgKind::Error},
        {"private", {{}, QStringLiteral("张三"), {}, date, false, false}, "您无权打开此报表模板!", "您无权打开此报表模板!",
         MsgKind::Info},
        {"private, nobody's, read-only", {{}, {}, {}, date, false, true}, "", "", MsgKind::Info},
        {"public read-only", {{}, {}, {}, date, true, true}, "", "您无权编辑此报表模板！", MsgKind::Info},
        {"public", {QStringLiteral("QRMemo"), {}, {}, date, true, false}, "", "", MsgKind::Info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ASSERT_TRUE(writeTemplateFile(path("t.er"), c.header, def, error));
        TSMReport report;
        for (const bool edit : {false, true}) {
            msgs.clear();
            const std::optional<TReportDef> read = edit ? report.TemplateLoadForEdit(path("t.er")) : report.TemplateLoad(path("t.er"));
            const QString expected = QString::fromUtf8(edit ? c.whenEdited : c.whenPrinted);
            EXPECT_EQ(report.FileName, path("t.er"));
            if (expected.isEmpty()) {
                ASSERT_TRUE(read);
                EXPECT_EQ(*read, def);
                EXPECT_TRUE(msgs.shown.isEmpty());
                continue;
            }
            EXPECT_FALSE(read);
            ASSERT_EQ(msgs.shown.size(), 1);
            EXPECT_EQ(msgs.shown[0].text, expected);
            EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("报表"));
            EXPECT_EQ(msgs.shown[0].kind, c.kind);
        }
        // Printing opens the preview when the print variant reads it; editing opens the designer
        // when the edit variant does.
        msgs.clear();
        previews = 0;
        report.TemplatePrint(documentRows(3), path("t.er"));
        EXPECT_EQ(previews, QString::fromUtf8(c.whenPrinted).isEmpty() ? 1 : 0);
        report.TemplateEdit(documentRows(3), path("t.er"), 'R', true);
        EXPECT_EQ(bool(report.Designer), QString::fromUtf8(c.whenEdited).isEmpty());
        if (report.Designer) {
            EXPECT_TRUE(report.Designer->isVisible());
            EXPECT_FALSE(report.Designer->isModal());
            EXPECT_EQ(report.Designer->Doc()->Def(), def);
            delete report.Designer.data();
        }
    }
}

// A file under a header's length, or whose layout is not ours (a "TPF0" stream among them),
// opens nothing: "打开模板有误！".
TEST_F(TemplateFile, BadFiles)
{
    const QByteArray header = templateHeaderBytes({QStringLiteral("QRMemo"), {}, {}, QStringLiteral("2001-02-08"), true, false});
    for (const QByteArray& bytes : {QByteArray(), header.left(87), header, header + QByteArray("TPF0\x0aTQuickRep\x0bQuickRep1", 24),
                                    header + QByteArray("{\"Bands\": [", 11), header + QByteArray("[1, 2]"),
                                    header + QByteArray("{\"Name\": 5, \"Bands\": 7}")}) {
        writeBytes(path("bad.er"), bytes);
        TSMReport report;
        msgs.clear();
        EXPECT_FALSE(report.TemplateLoad(path("bad.er"))) << bytes.size();
        report.TemplatePrint(documentRows(2), path("bad.er"));
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("打开模板有误！"), QStringLiteral("打开模板有误！")})) << bytes.size();
        EXPECT_EQ(previews, 0);
    }
}

// Saved, loaded and printed, a template gives the pages its layout gives.
TEST_F(TemplateFile, SaveLoadPrintSamePages)
{
    const TReportDef def = documentLayout();
    const TDataRows rows = documentRows(120);
    const TPreparedPages direct = preparedPages(def, rows);
    ASSERT_GT(direct.count(), 2);
    TSMReport report;
    ASSERT_TRUE(report.TemplateSave(def, path("出库单.er")));
    const std::optional<TReportDef> loaded = report.TemplateLoad(path("出库单.er"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(preparedPages(*loaded, rows), direct);
    report.TemplatePrint(rows, path("出库单.er"));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(shownPages, direct);
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// "另存为": the dialog proposes the last name; cancelled, nothing is written anywhere.
TEST_F(TemplateFile, SaveAsAndOpenDialogs)
{
    const TReportDef def = documentLayout();
    TSMReport report;
    report.FileName = path("旧.er");
    SMStruct.FileName = path("旧.er");
    {
        FormDriver d;
        d.whenModal<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
        EXPECT_FALSE(report.TemplateSaveAs(def));
    }
    EXPECT_FALSE(QFile::exists(path("旧.er")));
    EXPECT_EQ(report.FileName, path("旧.er"));
    {
        FormDriver d;
        d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
            EXPECT_EQ(dlg->objectName(), QStringLiteral("SaveDialog1"));
            EXPECT_EQ(dlg->nameFilters(), QStringList{QStringLiteral("自定义报表(*.er)")});
            EXPECT_EQ(dlg->defaultSuffix(), QStringLiteral("er"));
            EXPECT_EQ(dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("旧.er"));
            dlg->selectFile(path("新"));
            QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
        });
        EXPECT_TRUE(report.TemplateSaveAs(def));
    }
    EXPECT_EQ(report.FileName, path("新.er"));
    EXPECT_EQ(SMStruct.FileName, path("新.er"));
    EXPECT_TRUE(QFile::exists(path("新.er")));

    // Opening through the dialog; cancelled, nothing.
    report.FileName.clear();
    {
        FormDriver d;
        d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
            EXPECT_EQ(dlg->objectName(), QStringLiteral("OpenDialog1"));
            dlg->selectFile(path("新.er"));
            QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
        });
        const std::optional<TReportDef> opened = report.TemplateOpenForEdit();
        ASSERT_TRUE(opened);
        EXPECT_EQ(*opened, def);
    }
    EXPECT_EQ(report.FileName, path("新.er"));
    {
        FormDriver d;
        d.whenModal<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
        EXPECT_FALSE(report.TemplateOpen());
    }
    EXPECT_TRUE(msgs.shown.isEmpty());

    // A name that cannot be written: the failure is shown, nothing is said saved.
    EXPECT_FALSE(report.TemplateSave(def, path("无此目录/出库单.er")));
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::Error);
}

// The save information: its initial values, "私用" clears and disables the access choice,
// "公用" gives it back as "可修改"; shown, today's date.
TEST_F(TemplateFile, SaveInformationDialog)
{
    TQRSMSave_F info;
    EXPECT_EQ(info.windowTitle(), QStringLiteral("保存信息"));
    EXPECT_EQ(info.Header(QString()),
              (ReportTemplateHeader{QStringLiteral("QRMemo"), {}, {}, QStringLiteral("2001-02-08"), true, false}));
    info.show();
    EXPECT_EQ(info.LDate->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    FormDriver d(&info);
    ASSERT_TRUE(d.click("RBRead"));
    EXPECT_TRUE(info.Header(QString()).IsReadOnly);
    ASSERT_TRUE(d.click("RBPrivate"));
    EXPECT_FALSE(info.RBRead->isEnabled());
    EXPECT_FALSE(info.RBRead->isChecked());
    EXPECT_FALSE(info.RBWrite->isChecked());
    EXPECT_FALSE(info.Header(QString()).IsPublic);
    EXPECT_FALSE(info.Header(QString()).IsReadOnly);
    ASSERT_TRUE(d.click("RBPublic"));
    EXPECT_TRUE(info.RBWrite->isEnabled());
    EXPECT_TRUE(info.RBWrite->isChecked());
}

} // namespace PRADOMI_TEST_FILE
