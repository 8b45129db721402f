#pragma once
// TSqlFix_F "分析器 V1.01": a statement typed or loaded runs against the program's database; a
// query shows its rows in a read-only grid and as text, any other statement is executed. Password
// columns are never shown. The rows go to a spreadsheet, text or HTML file, or to the printer.

#include <QDialog>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TDataGrid;

namespace admin {

class TSqlFix_F : public QDialog {
    Q_OBJECT
public:
    explicit TSqlFix_F(QWidget* parent = nullptr);

    QPlainTextEdit* mSql = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetGrid = nullptr;
    QWidget* TabSheetText = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    QPlainTextEdit* mResultText = nullptr;
    QPlainTextEdit* eSqlHint = nullptr;
    QLabel* pRecordCount = nullptr;
    QToolButton* sbOpen = nullptr;
    QMenu* pmdxGrid = nullptr;

public slots:
    void sbOpenClick();
    void N_EXCELClick();
    void N_TXTClick();
    void N_HTMLClick();
    void NPrintClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRows(const QString& statement);
    void refreshText();
    QString closingLine() const;
};

} // namespace admin
