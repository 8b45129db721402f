#pragma once
// TNavi_F: the navigator panel of the main window (labels that repeat the most used menu
// commands, the input-method choice, the unit's name), with the two routines that apply the
// parameters and the edition to it and to the main menu; TSysIni_F: the first-use guide.

#include <QLabel>
#include <QWidget>

class QComboBox;
class QFrame;
class QPushButton;

namespace shared {

// A label that runs a command when clicked and changes colour under the mouse.
class TNaviLabel : public QLabel {
    Q_OBJECT
public:
    TNaviLabel(const QString& caption, QWidget* parent, const char* name, const char* hoverColor = "red",
               const char* leaveColor = "blue");

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paint(const char* color);
    const char* m_hover;
    const char* m_leave;
};

class TNavi_F : public QWidget {
    Q_OBJECT
public:
    explicit TNavi_F(QWidget* parent = nullptr);  // builds, then FormCreate

    int DesignWidth = 0;
    int DesignHeight = 0;

    QFrame* pNavi = nullptr;
    QFrame* pComName = nullptr;
    QFrame* pFix = nullptr;
    QLabel* lComName = nullptr;
    TNaviLabel *lComInfor = nullptr, *lMateInfor = nullptr, *lIn = nullptr, *lOut = nullptr,
               *lSupplier = nullptr, *lClient = nullptr, *lStockQry = nullptr, *lWarn = nullptr,
               *Label5 = nullptr, *Label6 = nullptr, *lStat = nullptr, *lChart = nullptr,
               *lSysPara = nullptr, *lLeaderQry = nullptr, *lPosOut = nullptr, *lSysIni = nullptr,
               *lTech = nullptr, *Label8 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label7 = nullptr,
               *lFW = nullptr, *Label11 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image3 = nullptr;
    QComboBox* eImeName = nullptr;

    void FormCreate();
    void ApplyParas();
    void ApplyEdition();
    void eImeNameChange();
    void lSysIniClick();

protected:
    void showEvent(QShowEvent* event) override;      // FormShow
    void resizeEvent(QResizeEvent* event) override;  // FormResize

private:
    int m_width = 0;  // the width ApplyEdition chose
};

class TSysIni_F : public QWidget {
    Q_OBJECT
public:
    explicit TSysIni_F(QWidget* parent = nullptr);
    ~TSysIni_F() override;

    TNaviLabel *lClearDB = nullptr, *lComInfor = nullptr, *lPara = nullptr, *lPower = nullptr,
               *lMateInfor = nullptr, *lQiChu = nullptr, *lBakDB = nullptr;
    QPushButton* btnExit = nullptr;

    void FormCreate();  // the captions that hold the goods word
};

// The input methods offered: the configured list ("APara.ini" [LocalPara] ImeNames, separated by ",").
QStringList ImeNameList();

// The navigator of the main window (created once), and where it shows.
TNavi_F* Navigator();
void CreateNavigator(QWidget* mainWindow);
void ApplyHideNavi(bool hide);

} // namespace shared
