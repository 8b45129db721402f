#pragma once
// The grid popup: a plain list of rows copied into a string grid with row numbers, its own number
// formats, the held quantity of stock lists in the last column, totals and a spreadsheet export.
// Nothing is chosen: it answers only whether OK was pressed on a non-empty list.

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QWidget;

namespace shared {

// searchCol and initText are taken as ShowPopCode takes them and not used (no search box).
bool ShowPopGrid(const QString& sql, const QStringList& fieldNames, const QStringList& captions, int count,
                 int searchCol, const QString& initText);

class TPopGrid_F : public QDialog {
    Q_OBJECT
public:
    explicit TPopGrid_F(QWidget* parent = nullptr);

    QWidget* pnlTop;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLabel* lViewSum;
    QTableWidget* StringGrid1;
    QWidget* pSum;
    QLineEdit* eSum;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel0;
    QAction* NViewSum;
    QAction* Excel1;

    QString Sql;
    bool OK = false;
    int RecordCount = 0;

    // Fills the grid from the statement; false when the query failed (reported).
    bool Fill(const QStringList& fieldNames, const QStringList& captions, int count);
    void NViewSumClick();
    void Excel1Click();

private:
    void btnOKClick();
};

} // namespace shared
