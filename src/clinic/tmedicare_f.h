#pragma once
// TMediCare_F: the drug care document ("药品养护"). A document-entry member whose lines come from
// the stock of a store (the whole store, a big category, a kind, a stock-in document) or are
// picked batch by batch; each line records the batch's stock and its inspection. The list
// (medicarelist), the checks and the one-transaction save (medicaredraft) work without the window.

#include <QChar>
#include <QString>

#include "clinic/medicaredraft.h"
#include "clinic/medicarelist.h"
#include "shared/docentry/tdocentryform.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace clinic {

class TMediCare_F : public shared::TDocEntryForm {
    Q_OBJECT
public:
    explicit TMediCare_F(QWidget* parent = nullptr);

    QChar ListFlag = QLatin1Char('N');  // 'Y' while the lines come from a list

    // Header.
    QDateEdit* eCare_Date = nullptr;
    QLineEdit* eCare_No = nullptr;
    QLineEdit* eStorePos_ID = nullptr;
    QLineEdit* eStorePos_Name = nullptr;
    QLineEdit* eRemark = nullptr;
    QLineEdit* eSumCare_Num = nullptr;
    QCheckBox* cbOprToCareMan = nullptr;
    QLabel* lBigType = nullptr;
    // Commands.
    QPushButton* btnAddBat = nullptr;
    QPushButton* btnAddBig = nullptr;
    QComboBox* eSelKind = nullptr;
    QPushButton* btnLoadFromIn = nullptr;
    QPushButton* btnPrintChk = nullptr;

    // The document as plain data.
    MediCareDraft Draft() const;

    // ---- commands ----
    void btnAddBatClick();
    void btnAddBigClick();
    void eSelKindChosen(int index);
    void btnAddCareClick();
    void btnLoadFromInClick();
    void btnPrintChkClick();
    // Lists the batches of the request into the grid (the store already chosen).
    void LoadBatchList(CareListKind kind, const QString& value);
    void PickBatchForRow();
    void NextRow();
    void EnableListChoice(bool flag);
    void SaveCareManOption();

    bool RecalcTotals() override;
    bool CheckInput() override;
    bool CellSelectable(int col, int row) const override;
    void PickGoodsForRow() override { PickBatchForRow(); }
    void GridDoubleClick() override { PickBatchForRow(); }
    void GridKeyUp(QKeyEvent* event) override;
    void btnDeleteClick() override;

    // Reopening: the saved document of number careNo with the caller's row, in mode 'E' or browse.
    Q_INVOKABLE bool LoadCare(const QString& careNo, const QVariantMap& row, const QString& mode);

protected:
    QList<shared::LineColumn> LineColumns() const override;
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    void NewSaved(const QString& no) override;
    void ClearedToIdle() override;
    bool RestartAfterSave() const override { return false; }
    bool LineEnter(shared::LineRole role, int row) override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    void EditStateChanged(bool editing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Closing() override;
    void OpenLineQuery() override;
    // 入库历史 and 出库历史 of the document's store, 出/入库历史 of every store.
    QString HistoryStore(LineHistory kind, int row) const override;

private:
    // The common start of the list commands: the store picked (false: cancelled), mode 'A', the
    // next number, the list flag.
    bool StartList(const QString& hint, QChar listFlag);
    void BeginList(const QString& store, const QString& hint, QChar listFlag);
    void ShowLines(const shared::DocLines& lines);
    void ShowNextNumber();
    void FillDefaults(int row);
    void cancelClick();
    void buildCommands();
    QString careManDefault() const;
};

} // namespace clinic
