#pragma once
// TPriceSet_F: many existing goods (or service items) of the catalogue or of one category edited at
// once in a string grid, with price formulas and totals, opened modally by TDBVar.BatchEditGoods
// and TDBVar.BatchEditServices. The rules are in masterdata/priceset.h.

#include <QDialog>

#include "core/form/modifiedwatch.h"
#include "masterdata/priceset.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;

namespace masterdata {

class TPriceSet_F : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
public:
    explicit TPriceSet_F(QWidget* parent = nullptr);

    QPushButton* btnAddBat = nullptr;
    QPushButton* btnAddBig = nullptr;
    QPushButton* btnMid = nullptr;
    QPushButton* btnTiny = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnCacu = nullptr;
    QComboBox* eAutoCacuPrice = nullptr;
    QLabel* pOprHint = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnLoc = nullptr;
    QLabel* lSelID = nullptr;
    QLabel* lRowCount = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QWidget* pSet = nullptr;
    QLineEdit* eTotal_Agio = nullptr;
    QPushButton* btnAgio = nullptr;
    QLineEdit* ePerRetail = nullptr;
    QPushButton* btnPerRetail = nullptr;
    QPushButton* btnAutoCostPrice = nullptr;
    QLabel* lHint = nullptr;
    QWidget* pSum = nullptr;
    QLineEdit* eCost_Price = nullptr;
    QLineEdit* eRetail_Price = nullptr;
    QLineEdit* eJob_Price = nullptr;
    QLineEdit* eLowest_Num = nullptr;
    QLineEdit* eTop_Num = nullptr;
    QLineEdit* eM_Weight = nullptr;
    QLineEdit* eFirst_Price = nullptr;
    QLineEdit* eLowest_Amt = nullptr;
    QLineEdit* eMidPack_Num = nullptr;
    QLineEdit* ePack_Num = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NFixName = nullptr;
    QAction* N1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;

    QChar ItemKind = QLatin1Char('M');
    QChar ch = QLatin1Char('0');

    QString openMode() const { return QString(ItemKind); }
    void setOpenMode(const QString& mode);

    Q_INVOKABLE void SetupServiceColumns();
    void SetOprHint(const QString& word);
    void SetEditButtons(bool flag);
    void LoadGoods(const QString& condition);
    // Every row's derived prices and the totals.
    void RecalcTotals();
    // The same on a table (the grid's cells as text), before it fills the grid.
    void RecalcTable(shared::BatchTable& t);
    // One row's derived prices, the totals moved by its change (a key in the row).
    void RecalcRow(int row);
    bool CheckRows();  // true: refused
    void FillDefaultPrices();
    void GotoNextRow();

    void btnAddBatClick();
    void btnAddBigClick();
    void btnMidClick();
    void btnTinyClick();
    void btnOKClick();
    void btnCancelClick();
    void btnLocClick();
    void btnHelpClick();
    void btnAgioClick();
    void btnPerRetailClick();
    void btnAutoCostPriceClick();
    // The formula list's item chosen.
    void eAutoCacuPriceClick(int index);
    void GridEnter();

protected:
    // The pickers (tests answer them): true with the chosen row's ID and name. kind 'B' big, 'M'
    // middle, 'T' small category, 'U' unit, 'C' colour, 'G' goods.
    virtual bool pick(QChar kind, const QString& condition, QString& id, QString& name);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool catalogueEmpty(bool wholeTable);
    void loaded(const QString& word, const QString& condition);
    void selectCell(int row, int col);
    void applyColumns();
    void bulkSet(int col, const QString& value);
    void clearToIdle();
    void showTotals();

    PriceSetOptions m_options;
    // What each grid row adds to the totals (by grid row), and their sum, as of the last pass.
    QVector<PriceTotals> m_rowTotals;
    QVector<bool> m_rowNamed;
    PriceTotals m_totals;
    QVector<shared::BatchColumn> m_columns;
    ModifiedWatch m_watch{this};  // cancel and close ask only after a price changed
};

} // namespace masterdata
