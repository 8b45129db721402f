/*
 * Shows the rows of one statement in a read-only grid dialog with numbered rows, totals and a
 * spreadsheet export. ShowPopGrid is the way in: it reads the browsing request from
 * CodeResult.crFields, wipes those fields, lets Fill run the query and then runs the dialog
 * modally. Fill writes the captions before the data, because setCell aligns a cell by its caption.
 * RecordCount, set by Fill, gates both OK and the totals, so an empty list can only be cancelled.
 */
#include "shared/pickers/gridpopup.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/gbk.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/picker/popcoderules.h"
#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace shared {

namespace {

// Fill looks for this exact text in Sql to recognise a stock list, so a change of case or spacing
// in the statement would stop the held quantity from being filled in.
const QString kStockMark = QStringLiteral("sum(Remain_Num) as Remain_Num");

// Picks the values Fill sends through number formatting. Integers, and numbers a driver returns as
// text, do not count and are shown as trimmed text.
bool isFloat(const QVariant& v)
{
    const int t = v.metaType().id();
    return t == QMetaType::Double || t == QMetaType::Float;
}

// Width from the caption's GBK length, where a Chinese character counts two; the first matching
// test wins. The caption 数量 has length 4: 11*4+40 = 84 with 6 columns, 11*4+8 = 52 with 7, 10*4+8
// = 48 with 9.
int columnWidth(const QString& field, const QString& caption, int count)
{
    const int l = gbk::byteLength(caption);
    if (caption == SysPara.GoodsTitle)
        return 12 * l + 100;
    if (caption.contains(QStringLiteral("名称")))
        return 12 * l + 40;
    if (field == QLatin1String("MaterialUnit_Name"))
        return 30;
    if (count >= 9)
        return 10 * l + 8;
    if (count <= 6)
        return 11 * l + 40;
    return 11 * l + 8;
}

bool columnHidden(const QString& field)
{
    if (field == QLatin1String("Color_Name"))
        return SysPara.HideColor == QLatin1String("Y");
    // The two settings work opposite ways: colour shows unless HideColor is Y, the bar code shows
    // only when ScanBar is Y.
    if (field == QLatin1String("Bar_No"))
        return SysPara.ScanBar != QLatin1String("Y");
    if (field == QLatin1String("Cost_Price"))
        return !CurOperator.Power_P1;
    if (field == QLatin1String("Retail_Price"))
        return !CurOperator.Power_P2;
    if (field == QLatin1String("Job_Price"))
        return !CurOperator.Power_P3;
    return false;
}

// Takes column before row, the reverse of Qt's own item calls. Row 0 must be filled first, since
// data cells read their caption from it.
void setCell(QTableWidget* g, int col, int row, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    if (row == 0 || col == 0) {
        item->setTextAlignment(Qt::AlignCenter);
    } else {
        // Quantity and amount captions, such as 数量 or 金   额, align right. A missing caption item
        // counts as empty text and aligns left.
        const QString cap = g->item(0, col) ? g->item(0, col)->text() : QString();
        const bool right = cap.contains(QStringLiteral("数量")) || cap.contains(QStringLiteral("额")) ||
                           cap.contains(QStringLiteral("款"));
        item->setTextAlignment(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
        if (col == 4)
            item->setForeground(Qt::blue);
        else if (col == 6)
            item->setForeground(Qt::darkGreen);
    }
    // The table takes ownership of the item and deletes the one it replaces.
    g->setItem(row, col, item);
}

} // namespace

// Builds the window with the totals hint, the totals line and the totals menu entry hidden; the
// other methods reveal them when needed. Widgets and actions are parented to the dialog tree and
// are destroyed with it.
TPopGrid_F::TPopGrid_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PopGrid_F"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    resize(576, 358);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(pnlTop);
    btnOK = new QPushButton(QStringLiteral("确定&O"), pnlTop);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), pnlTop);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    lViewSum = new QLabel(QStringLiteral("点击右键可统计总计数"), pnlTop);
    lViewSum->setObjectName(QStringLiteral("lViewSum"));
    lViewSum->setStyleSheet(QStringLiteral("color: red"));
    lViewSum->hide();
    top->addWidget(btnOK);
    top->addWidget(btnCancel);
    top->addWidget(lViewSum);
    top->addStretch();
    main->addWidget(pnlTop);

    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(17);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    // Under this policy the actions added to the grid form its right-click menu.
    StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    main->addWidget(StringGrid1, 1);

    pSum = new QWidget(this);
    pSum->setObjectName(QStringLiteral("pSum"));
    auto* sum = new QHBoxLayout(pSum);
    sum->setContentsMargins(1, 1, 1, 1);
    eSum = new QLineEdit(pSum);
    eSum->setObjectName(QStringLiteral("eSum"));
    eSum->setReadOnly(true);
    sum->addWidget(eSum);
    pSum->hide();
    main->addWidget(pSum);

    StatusBar1 = new QStatusBar(this);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusPanel0, 1);
    main->addWidget(StatusBar1);

    NViewSum = new QAction(QStringLiteral("显示总计数"), this);
    NViewSum->setObjectName(QStringLiteral("NViewSum"));
    NViewSum->setVisible(false);
    Excel1 = new QAction(QStringLiteral("导出为Excel文件"), this);
    Excel1->setObjectName(QStringLiteral("Excel1"));
    Excel1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Excel1->setShortcutContext(Qt::WindowShortcut);
    StringGrid1->addAction(NViewSum);
    StringGrid1->addAction(Excel1);
    addAction(Excel1);

    connect(btnOK, &QPushButton::clicked, this, &TPopGrid_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(NViewSum, &QAction::triggered, this, &TPopGrid_F::NViewSumClick);
    connect(Excel1, &QAction::triggered, this, &TPopGrid_F::Excel1Click);
}

void TPopGrid_F::btnOKClick()
{
    if (RecordCount == 0)
        return;
    // ShowPopGrid returns this flag and ignores the result of exec, so closing the dialog any
    // other way leaves it false.
    OK = true;
    accept();
}

// Column 0 is kept for row numbers and row 0 for captions, so field i lands in column i+1 and
// record r in row r+1. Records are collected first because the grid is sized from their number.
bool TPopGrid_F::Fill(const QStringList& fieldNames, const QStringList& captions, int count)
{
    StringGrid1->setColumnCount(count + 1);
    StringGrid1->setRowCount(2);
    setCell(StringGrid1, 0, 0, QString());
    int total = 0;
    for (int i = 1; i <= count; ++i) {
        const QString field = fieldNames.value(i - 1);
        setCell(StringGrid1, i, 0, captions.value(i - 1));
        int w = columnWidth(field, captions.value(i - 1), count);
        // Zero width hides the column and keeps it out of the window width, while later columns
        // keep their positions.
        if (columnHidden(field))
            w = 0;
        StringGrid1->setColumnWidth(i, w);
        StringGrid1->setColumnHidden(i, w == 0);
        total += w;
    }
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, Sql))
        return false;
    const bool stock = Sql.contains(kStockMark);
    QList<QStringList> rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < count; ++i) {
            const QVariant v = q.value(fieldNames.value(i));
            if (isFloat(v))
                cells << (TMVarsGrid::IsAmtCaption(captions.value(i)) ? TMVarsFormat::FormatAmtPlain(v.toDouble())
                                                                  : TMVarsFormat::FormatNum(v.toDouble()));
            else
                cells << v.toString().trimmed();
        }
        // The held quantity overwrites the last column, whatever the query returned there. A stock
        // statement must therefore list its quantity last and also select Material_ID and
        // StorePos_ID, displayed or not.
        if (stock && count > 0) {
            const auto held = TDBVarStock::GetHoldNum(q.value(QStringLiteral("Material_ID")).toString().trimmed(),
                                                      q.value(QStringLiteral("StorePos_ID")).toString().trimmed(), {}, {});
            cells[count - 1] = TMVarsFormat::FormatNum(held.value_or(QString()));
        }
        rows << cells;
    }
    q.finish();
    RecordCount = int(rows.size());
    // An empty result keeps one blank row under the captions; three records give four rows.
    StringGrid1->setRowCount(qMax(2, RecordCount + 1));
    for (int r = 0; r < RecordCount; ++r)
        for (int i = 0; i < count; ++i)
            setCell(StringGrid1, i + 1, r + 1, rows[r][i]);
    TMVarsGrid::NumberGridRows(StringGrid1);
    StatusPanel0->setText(QStringLiteral("记录数：") + QString::number(RecordCount));
    // These lists show their totals at once, so the right-click hint that browsing may have
    // switched on is hidden again.
    if (stock || Sql.contains(QStringLiteral("sum(Hold_Num-OutH_Num)"))) {
        NViewSumClick();
        lViewSum->hide();
    }
    const QScreen* screen = QApplication::primaryScreen();
    const int screenW = screen ? screen->availableGeometry().width() : 1024;
    const int w = total + 50;
    // On a screen 1366 wide, a needed width of 1400 gives 1356, 900 stays 900 and 300 becomes 480.
    resize(screenW < w ? screenW - 10 : qMax(w, 480), height());
    return true;
}

// Adds up the formatted text in the grid instead of querying again, so it has to run after Fill.
// Column 0 is left out because row numbers are no quantity.
void TPopGrid_F::NViewSumClick()
{
    if (RecordCount == 0)
        return;
    QStringList caps;
    QList<QStringList> values;
    for (int c = 1; c < StringGrid1->columnCount(); ++c) {
        caps << (StringGrid1->item(0, c) ? StringGrid1->item(0, c)->text() : QString());
        QStringList col;
        for (int r = 1; r < StringGrid1->rowCount(); ++r)
            col << (StringGrid1->item(r, c) ? StringGrid1->item(r, c)->text() : QString());
        values << col;
    }
    const QString line =
        popcode::ColumnTotalsLine(caps, values, [](double v) { return TMVarsFormat::FormatNum(v); });
    eSum->setText(QStringLiteral(" ") + line);
    pSum->show();
}

void TPopGrid_F::Excel1Click()
{
    const QString title = windowTitle() + QStringLiteral("列表");
    // The footer joins the record count and the totals line, which stays empty until NViewSumClick
    // has run.
    hooks::shared::StringGridToExcelFile(StringGrid1,
                                         title + "(" + TMVarsFormat::LogDateValue.toString(QStringLiteral("yyyy-MM-dd")) + ")",
                                         StatusPanel0->text() + " " + eSum->text().trimmed(), title);
}

bool ShowPopGrid(const QString& sql, const QStringList& fieldNames, const QStringList& captions, int count,
                 int /*searchCol*/, const QString& /*initText*/)
{
    if (count > popcode::MaxFields) {
        TMVarsMsg::ShowInfo(QStringLiteral("PopCode字段个数超过了crFields的上界，请修改crFields上界值！"));
        count = popcode::MaxFields;
    }
    TPopGrid_F w;
    w.OK = false;
    w.lViewSum->hide();
    // Has to be read before the clearing loop below: crFields carries * in the first place and the
    // window title in the second. A shorter list yields empty text, meaning normal mode.
    const bool browse = CodeResult.crFields.value(0) == QLatin1String("*");
    if (browse) {
        w.btnOK->hide();
        w.btnCancel->setText(QStringLiteral("返回&C"));
        w.setWindowTitle(CodeResult.crFields.value(1));
        w.NViewSum->setVisible(true);
        w.lViewSum->show();
    }
    while (CodeResult.crFields.size() < count)
        CodeResult.crFields.append(QString());
    // Wipes old codes and the browsing mark, so that neither is taken for a result of this call.
    for (int i = 0; i < count; ++i)
        CodeResult.crFields[i].clear();
    w.Sql = sql;
    // The clause goes at the very end, so a statement without one must stop after its table part.
    // The test ignores case but wants a blank on both sides of the word.
    if (!sql.toLower().contains(QStringLiteral(" where ")))
        w.Sql += QStringLiteral(" where 1=1 ");
    if (!w.Fill(fieldNames, captions, count)) {
        // crKind is cleared on this exit as well as after the dialog, so it does not carry over to
        // the next picker.
        CodeResult.crKind.clear();
        return false;
    }
    w.exec();
    CodeResult.crKind.clear();
    return w.OK;
}

} // namespace shared
