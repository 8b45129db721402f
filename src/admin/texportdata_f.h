#pragma once
// TExportData_F "数据导出": writes the exchange files of one kind (code tables, system tables,
// upload to the head office, distribution to a branch, to a remote warehouse, to the head office's
// finance). The opener sets ExportKind and shows one of the pages; the window checks the input,
// proposes the file name and hands the chosen tables to admin::ExportExchange.

#include <QDialog>

#include "admin/exchangewriter.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace admin {

class TExportData_F : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ExportKind READ exportKind WRITE setExportKind)
public:
    explicit TExportData_F(QWidget* parent = nullptr);

    QString ExportKind;  // 'C', 'F', 'K', 'O'; blank for code and system tables
    QWidget* tsCode = nullptr;
    QWidget* tsData = nullptr;
    QWidget* tsSYS = nullptr;
    QLineEdit* eComUnit_ID = nullptr;
    QLineEdit* eComUnit_Name = nullptr;
    QLabel* lCom = nullptr;
    QPushButton* btnComUnit_ID = nullptr;
    QPushButton* btnExportFile = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNone = nullptr;
    QPushButton* btnExit = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    QString exportKind() const { return ExportKind; }
    // The distribution starts with every box unchecked and hidden.
    void setExportKind(const QString& kind);
    // The box of a table ("cb" + table), or nullptr.
    QCheckBox* Box(const QString& table) const;
    // The kind the opener chose.
    const ExchangeKindSpec& Kind() const;

public slots:
    void btnExportFileClick();
    void btnSelectAllClick();
    void btnSelectNoneClick();
    void btnComUnit_IDClick();
    void eComUnit_IDChange();
    void cbaMaterialClick();

private:
    bool distribution() const;
    void status(const QString& text);
};

}  // namespace admin
