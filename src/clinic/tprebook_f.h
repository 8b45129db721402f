#pragma once
// TPreBook_F "门诊预约单": a doctor's week as a string grid, one column per weekday, free text in
// each cell (a space starts a new line when drawn). The window picks the week and the doctor,
// shows the stored sheet and hands the grid to the sheet's load, check and save (prebook.h); the
// grid editing keys and the close question are the batch-entry grids' (shared/batchentry).

#include <QWidget>

#include "clinic/prebook.h"

class QAction;
class QCloseEvent;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace clinic {

class TPreBook_F : public QWidget {
    Q_OBJECT
public:
    explicit TPreBook_F(QWidget* parent = nullptr);

    QSpinBox* eYear = nullptr;
    QSpinBox* eWeek = nullptr;
    QLineEdit* ePre_Doctor = nullptr;
    QToolButton* ePre_DoctorBtn = nullptr;
    QDateEdit* eBegin_Date = nullptr;
    QDateEdit* eEnd_Date = nullptr;
    QPlainTextEdit* eRemark = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QLabel* pOprHint = nullptr;
    QMenu* SMPopupMenuBtn = nullptr;
    QAction* NInsertBefore = nullptr;
    QAction* NInsertAfter = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NGridInsert = nullptr;
    QAction* NGridDelete = nullptr;

    // The week on screen (the dates and day titles shown, the sheet loaded).
    const PreBookWeek& ShownWeek() const { return m_week; }

    void SetupGrid();
    // Shows the week and loads its sheet; false (warning, the previous week kept on screen) when
    // year and week form no week.
    bool ShowWeek(int year, int week);
    void SetDayHeaders();
    // Loads the sheet of the unit, week and trimmed doctor; nothing without a doctor.
    void LoadSheet();
    // True when refused (shown, the cursor on the box or cell).
    bool CheckInput();
    void NextRow();
    void DisableEditing();
    // word: the hint " 当前操作：[" + word + "]"; empty: the hint cleared.
    void SetOprHint(const QString& word);
    // The grid's rows as the sheet holds them.
    PreBookSheet GridSheet() const;

    void btnOKClick();
    void btnCancelClick();
    void btnExitClick();
    bool btnExcelClick();
    void btnInsertClick();
    void btnDeleteClick();
    void NInsertBeforeClick();
    void NInsertAfterClick();
    void PopupMenu1Popup();
    void StringGrid1Enter();
    void eYearChange();
    void eWeekChange();
    void ePre_DoctorChange();
    void ePre_DoctorBtnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool StringGrid1KeyDown(QKeyEvent* e);
    PreBookKey sheetKey() const;

    PreBookWeek m_week;
};

} // namespace clinic
