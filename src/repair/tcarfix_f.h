#pragma once
// TCarFix_F: the repair order ("报修单"). A document-entry member with its header on two tab pages
// (the vehicle, customer, people and dates; the 34 accessory checks and the exterior notes), the
// service lines (item, work content, repairer, fee, warranty, remark, commissioned work) and the
// fee total. The look-ups it runs are in carfixlookup.*, the order as data in carfixdraft.*, the
// checks and the save in the library's checks and saver; the window only fills and shows.

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "repair/carfixdraft.h"
#include "repair/carfixlookup.h"
#include "shared/docentry/tdocentryform.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace repair {

class TCarFix_F : public shared::TDocEntryForm {
    Q_OBJECT
    Q_PROPERTY(QString OrigFix_ID MEMBER OrigFix_ID)
    Q_PROPERTY(QString OrigSendCar_Man MEMBER OrigSendCar_Man)
    Q_PROPERTY(QString SavedFix_No MEMBER SavedFix_No)
    Q_PROPERTY(QString LastClientType_ID MEMBER LastClientType_ID)
public:
    explicit TCarFix_F(QWidget* parent = nullptr);

    // ---- the window's state ----
    QString SavedFix_No;        // the last new order saved here (printed in 'A')
    QString LastClientType_ID;  // the client type of the last new order saved
    QString OrigFix_ID;         // Fix_ID of the loaded order
    QString OrigSendCar_Man;    // its customer as shown

    // ---- header, page " 基本信息 " ----
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* eFix_No = nullptr;
    QLineEdit* eFixYear_No = nullptr;
    QLineEdit* eFixMode_ID = nullptr;
    QLineEdit* eFixMode_Name = nullptr;
    QDateEdit* eGetCar_Date = nullptr;
    QLineEdit* eClientType_ID = nullptr;
    QLineEdit* eClientType_Name = nullptr;
    QToolButton* eClientType_IDBtn = nullptr;
    QLineEdit* eCar_Type = nullptr;
    QDateEdit* eGoCar_Date = nullptr;
    QLineEdit* eSendCar_Man = nullptr;
    QLineEdit* eClient_ID = nullptr;
    QLineEdit* eCar_No = nullptr;
    QDateEdit* eReturn_Date = nullptr;
    QCheckBox* cbIsCareWarn = nullptr;
    QLineEdit* eCarCom_Name = nullptr;
    QLineEdit* eCar_KM = nullptr;
    QLineEdit* eEngine_No = nullptr;
    QLineEdit* eCarCom_Abbr = nullptr;
    QLineEdit* eCar_Color = nullptr;
    QLineEdit* eVIN_No = nullptr;
    QLineEdit* ePost_Addr = nullptr;
    QLineEdit* eRecept_Man = nullptr;
    QLineEdit* eLive_Oil = nullptr;
    QLineEdit* eMobile = nullptr;
    QLineEdit* eCheck_Man = nullptr;
    QLineEdit* eTel = nullptr;
    QLineEdit* eSend_Man = nullptr;
    QLineEdit* eGetCar_Man = nullptr;
    QLineEdit* eWork_Man = nullptr;
    QDateEdit* eUpCar_Date = nullptr;
    QLineEdit* eRemark = nullptr;
    QLabel* eCurState = nullptr;
    // ---- page " 随车附件 " ----
    QList<QCheckBox*> CheckBoxes;  // CheckBox1 .. CheckBox34
    QLineEdit* eInnerFace = nullptr;
    // ---- tool bar and totals ----
    QPushButton* btnPrintFix = nullptr;    // 打印报修单&P
    QPushButton* btnQuickPrint = nullptr;  // 直接打印&K
    QLineEdit* eWork_Fee = nullptr;
    QAction* NConSign = nullptr;           // grid menu 委托施工

    // ---- what openers and tests drive ----
    // Box n ticked exactly when the flags have n characters and character n is "1"; a shorter
    // string leaves the boxes beyond it as they are.
    Q_INVOKABLE void SetCheckItems(const QString& flags);
    QString GetCheckItems() const;
    bool RecalcTotals() override;
    // The lines of V_bCarSubFix (fees as plain money).
    bool LoadLines(const QString& sql, const QVariantList& values = {}) override;
    // The header of a reopened order; 保养预警 ticked when IsCareWarn is "Y".
    void LoadHeader(const QVariantMap& row) override;
    // After a reopener filled the window: the client-type button hidden where its numbers follow
    // the type, the totals.
    void FinishLoad() override;

    // The order on screen as data, and back (the lines into the grid).
    CarFixDraft Draft() const;
    void ShowLines(const QList<CarFixLine>& lines);

    // ---- header commands ----
    void eClientType_IDBtnClick();
    void eClientType_IDChange();
    void eSendCar_ManBtnClick();
    void eSendCar_ManExit();
    void eCar_NoBtnClick();
    void eFixMode_IDBtnClick();
    void cbIsCareWarnClick();
    // 打印报修单 ('V') and 直接打印 ('P').
    void btnPrintFixClick(QChar mode);
    void NConSignClick();
    void PickServiceForRow();

    bool CellSelectable(int col, int row) const override;
    void GridKeyUp(QKeyEvent* event) override;
    void GridDoubleClick() override;
    void PickGoodsForRow() override { PickServiceForRow(); }
    bool CheckInput() override;
    const QStringList& WidthKeyOrder() const override;

protected:
    QList<shared::LineColumn> LineColumns() const override;
    void PresetNew() override;
    void PresetPersons() override {}
    void StartNewLines() override;
    void RememberForNext() override;
    void NewSaved(const QString& no) override;
    void ClearedToIdle() override;
    QList<QLineEdit*> HistoryBoxes() const override;
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    void OpenDocumentQuery() override;
    void OpenLineQuery() override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    void CellEnter(int col, int row) override;
    void ArrangePanels() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildAccessories(QWidget* page);
    // The header boxes that the customer and plate look-ups fill, and back.
    CarFixContact contact() const;
    void showContact(const CarFixContact& c);
    // Enter in a header box: where the focus goes next; true when the key was taken.
    bool headerEnter(QObject* watched);
    void previewNumbers();
    bool browsing() const;
    void setPrintButtons(bool enabled);
};

} // namespace repair
