/*
 * Both windows watch their input boxes through eventFilter and write answers into read-only boxes.
 * The widget pointers are public, are set in the constructors and belong to Qt's parent tree, so
 * callers may use them but must not delete them.
 */
#pragma once
// The calculator tool windows: TCaculator_F (running total, expression page, desktop calculator)
// and TTaxFeeCal_F (common taxes and fees). Single instance each, staying on top of the main window.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace shared {

class TCaculator_F : public QWidget {
    Q_OBJECT
public:
    explicit TCaculator_F(QWidget* parent = nullptr);

    QLineEdit* eResult = nullptr;
    QLabel* StatusBar1 = nullptr;
    QPushButton* btnSubject = nullptr;
    QPushButton* btnWinCal = nullptr;
    QPushButton* btnExit = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsAdd = nullptr;
    QPlainTextEdit* eExpression = nullptr;
    QLineEdit* eInput = nullptr;
    // Created for either engine but added as a tab for one of them; otherwise it is a hidden child
    // of the window, so eFigure and Button1 are valid after construction in both cases.
    QWidget* tsSQL = nullptr;
    QLineEdit* eFigure = nullptr;
    QPushButton* Button1 = nullptr;

    void eInputEnter();
    void eFigureEnter();
    void Button1Click();
    void btnWinCalClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs on a page change, so a total from one page is not carried into the other.
    void clearAll();
};

class TTaxFeeCal_F : public QWidget {
    Q_OBJECT
public:
    explicit TTaxFeeCal_F(QWidget* parent = nullptr);

    QLineEdit* eFixAmt = nullptr;
    QLineEdit* eDepreciaAmt = nullptr;
    QLineEdit* eEarnAmt = nullptr;
    QComboBox* ecess = nullptr;
    QLineEdit* eSaleTax = nullptr;
    QLineEdit* eCityTax = nullptr;
    QLineEdit* eEduFee = nullptr;
    QLineEdit* eEarnTaxSun = nullptr;
    QLineEdit* eWageAmt = nullptr;
    QLineEdit* eSingleTax = nullptr;
    QLineEdit* eTotalWage = nullptr;
    QLineEdit* eWealFee = nullptr;
    QLineEdit* eTeachFee = nullptr;
    QLineEdit* eWageFeeSum = nullptr;
    QPushButton* btnExit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the income and the rate from their boxes, so it can serve both signals.
    void recalcBusinessTax();
};

} // namespace shared
