#pragma once
// TClearDB_F: the data clearing window. Page " 数据清理 " thins out old, fully paid stock-out and
// stock-in documents of the current unit; page " 清库 " empties groups of tables (the commands of
// admin/cleardb.h, one button each) or sets every stock quantity to zero.

#include <QDialog>
#include <functional>

#include "admin/cleardb.h"

class QCheckBox;
class QDateEdit;
class QTabWidget;

namespace admin {

class TClearDB_F : public QDialog {
    Q_OBJECT
public:
    explicit TClearDB_F(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsCleanInfor = nullptr;
    QWidget* tsClearDB = nullptr;
    QDateEdit* eStartDate = nullptr;
    QDateEdit* eEndDate = nullptr;
    QDateEdit* eStartDateIn = nullptr;
    QDateEdit* eEndDateIn = nullptr;
    QCheckBox* cbSaveScore = nullptr;

public slots:
    void btnCleanOutClick();
    void btnCleanInClick();

private:
    void runClear(const ClearCommand& command);
    // The clean-up of a date range after its question; doneText when it ran.
    void runCleanUp(const QDateEdit* from, const QDateEdit* to, const QString& question, const QString& doneText,
                    const std::function<bool(const CleanRange&)>& cleanUp);
    void afterAllCleared();
};

} // namespace admin
