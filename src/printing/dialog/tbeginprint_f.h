#pragma once
// The print dialog ("报表信息"): the style, title, head, print mode, margins, tail note and options
// of one document type. The print entry (printentry.h) creates it, sets it up, shows it modally (or
// presses "直接打印 F4" at once) and frees it. Settings are loaded and saved in
// tbeginprint_settings.cpp, tail notes and custom formats in tbeginprint_tail.cpp.

#include <QDialog>
#include <QHash>
#include <QString>

#include "printing/dialog/printchoices.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace printing {

class TSMReport;

class TBeginPrint_F : public QDialog {
    Q_OBJECT
public:
    explicit TBeginPrint_F(QWidget* parent = nullptr);
    ~TBeginPrint_F() override;

    // The entry's arguments (steps 2 to 4 of the entry), then the stored values and the type set-up.
    void EntrySetup(const QString& docType, const QString& baseSql, const QString& docNo, const QString& clientType);

    // The choices as they stand now.
    PrintChoices Choices() const;

    QString BaseSql;
    QString DocNo;
    QString ClientType;
    TSMReport* CustomReport = nullptr;

    // ---- settings (tbeginprint_settings.cpp) ----
    void PrintDocumentSettingsLoad();
    void PrintDocumentSettingsSave();
    void LoadPrintMode();
    void LoadPageMargins();
    void SavePageMargins();
    void LoadLogoSettings();
    void SaveLogoSettings();

    // ---- tail notes, titles, custom formats (tbeginprint_tail.cpp) ----
    void ShowTailNote();
    void ShowInTail();
    void ShowFixTail();
    void ShowSettleTail();
    void SaveTailNote();
    void PrintCustomFormat(QChar mode);
    void NEditTitleClick();
    void eRptManBtnClick(QLineEdit* box);
    void NIntelligentRptClick();
    void eRptLogoPathBtnClick();

    // ---- style options ----
    void ShowOutStyleOptions();
    void ShowOutpatientOptions();
    void ShowIntelliOptions();
    void ShowInStyleOptions();
    void ShowRecipeOptions();
    void ShowPriceOptions();
    void ShowCareOptions();

    void eStyleOutChange();
    void eStyleInChange();
    void eStyleCarFixChange();
    void eStyleSettleChange();

    // True (the message shown, the control focused) when a title, style or rows per page is missing.
    bool CheckInput();
    void btnOKClick();
    void btnPrintClick();
    void btnExitClick();
    void btnPopMenuClick();
    void cbMaxPrnRowClick();
    void cbSetQualityClick();
    void eRptSaleTaxRateExit();
    void NCtrPanelClick();

    // The style list and title box of the current type (nullptr for an unknown type).
    QComboBox* StyleList() const;
    QLineEdit* TitleBox() const;
    // A control of the dialog by name (nullptr when there is none).
    QWidget* Control(const QString& name) const;
    bool PageShown(QWidget* page) const;
    void ShowPage(QWidget* page, bool shown);

    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lTitlePrint = nullptr;
    QLabel* eBillType_Name = nullptr;
    QLabel* eType = nullptr;
    QComboBox *eStyleOut = nullptr, *eStyleIn = nullptr, *eStyleCarFix = nullptr, *eStyleSettle = nullptr,
              *eStylePrice = nullptr, *eStyleRecipe = nullptr, *eStyleMediCare = nullptr;
    QLineEdit *eTitleOut = nullptr, *eTitleIn = nullptr, *eTitleCarFix = nullptr, *eTitleSettle = nullptr,
              *eTitlePrice = nullptr, *eTitleRecipe = nullptr, *eTitleMediCare = nullptr;
    QPushButton *btnOK = nullptr, *btnPrint = nullptr, *btnExit = nullptr, *btnPopMenu = nullptr;
    QMenu* PopupMenu_Act = nullptr;
    QAction *NIntelligentRpt = nullptr, *NEditTitle = nullptr, *NCtrPanel = nullptr, *NSelfRpt = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget *tsPara = nullptr, *tsTail = nullptr, *tsPageMargin = nullptr, *tsOther_AccNo = nullptr, *tsPrice = nullptr,
            *tsHigh = nullptr, *tsInHigh = nullptr, *tsSign = nullptr;

    QLabel *lReport_Head = nullptr, *lService_Tel = nullptr, *lRptMan = nullptr, *lSubTitle = nullptr;
    QLineEdit *eReport_Head = nullptr, *eService_Tel = nullptr, *eRptMan = nullptr, *eSubTitle = nullptr;
    QGroupBox* GroupBoxPrintMode = nullptr;
    QRadioButton *cbMaxPrnRow = nullptr, *cbLinkPage = nullptr, *cbLessPaper = nullptr;
    QComboBox* eRowCount_Max = nullptr;
    QCheckBox* cbIsPaperLink = nullptr;
    QGroupBox* gbLogo = nullptr;
    QRadioButton *rbPageHead = nullptr, *rbPageFoot = nullptr;
    QLineEdit *eImgLeftMargin = nullptr, *eImgTopMargin = nullptr, *eRptLogoPath = nullptr;
    QGroupBox *gbDoorMedi = nullptr, *GroupBoxMedi = nullptr;
    QLineEdit* eMediBarNo = nullptr;
    QRadioButton *rbDoorFeePrnPos1 = nullptr, *rbDoorFeePrnPos2 = nullptr;
    QCheckBox *cbNotPrnMateMemo = nullptr, *cbNonePrice = nullptr, *cbNoneClientTel = nullptr, *cbPrnWorkFee = nullptr,
              *cbNoneRealAmt = nullptr, *cbPrn_AgioPrice = nullptr, *cbNotPrnClientPrice = nullptr,
              *cbNotPrnTrafficFee = nullptr, *cbPrnFW = nullptr, *cbNoneFlowCode = nullptr;
    QLabel *lDiagnosis = nullptr, *lMediMan = nullptr;
    QLineEdit *eDiagnosis = nullptr, *eMediMan = nullptr;

    QPlainTextEdit* eTail = nullptr;
    QCheckBox* cbSelfPageMargin = nullptr;
    QLineEdit *eTopMargin = nullptr, *eBottomMargin = nullptr, *eLeftMargin = nullptr, *eRightMargin = nullptr;
    QPlainTextEdit* eOther_AccNo = nullptr;
    QLineEdit* eMatePriceMan = nullptr;
    QGroupBox* gbPriceSize = nullptr;
    QRadioButton *rbPrice_Two = nullptr, *rbPrice_Three = nullptr;
    QCheckBox* cbNoneJobPrice = nullptr;

    // " 高级 ", "入库单高级" and " 签字人员 " check boxes by name.
    QHash<QString, QCheckBox*> HighBoxes;
    QHash<QString, QCheckBox*> InHighBoxes;
    QCheckBox* High(const QString& name) const { return HighBoxes.value(name); }
    QLabel* lRptSaleTaxRate = nullptr;
    QLineEdit* eRptSaleTaxRate = nullptr;
    QComboBox* eFaceQuality = nullptr;
    QCheckBox* cbIsOutSignMan = nullptr;
    QLineEdit* eOutSignMan = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void buildParaPage();
    void buildOtherPages();
    void TypeSetup();
    void selectStoredStyle(QComboBox* list, const QString& word);
    void FormClose();

    bool m_closed = false;
};

} // namespace printing
