#pragma once
// The set-up program's three windows: the main window (root folder and edition), the confirmation
// window and the progress window with its finish page. The main window owns the settings and the
// other two; every caption is the set-up program's title.

#include <memory>

#include <QWidget>

#include "installer/setupvars.h"
#include "installer/steps.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace installer {

class TSetupInfor_F;
class TSetupProgress_F;

QString SetupTitle();  // "Zelquin软件【Lumaq系列】安装 v7.1"

class TMain_F : public QWidget {
    Q_OBJECT
public:
    // startedPath: the path the set-up program was started by (its edition and source folder).
    explicit TMain_F(const QString& startedPath, QWidget* parent = nullptr);
    ~TMain_F() override;

    TrSetup& setup() { return m_setup; }
    TMVars& vars() { return m_vars; }
    TSetupInfor_F* infor() const { return m_infor.get(); }
    TSetupProgress_F* progress() const { return m_progress.get(); }

    void btnNextClick();
    void btnCancelClick();
    // Hides every window and ends the program's loop.
    void EndSetup();
    bool ended() const { return m_ended; }

    QLabel* lWelcome = nullptr;
    QLabel* lAppNameOfChinese = nullptr;
    QLineEdit* eDrive = nullptr;  // the root folder
    QLabel* pPath = nullptr;
    QLineEdit* eDB_Name = nullptr;
    QLineEdit* eDB_NameTail = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrSetup m_setup;
    TMVars m_vars{m_setup};
    std::unique_ptr<TSetupProgress_F> m_progress;
    std::unique_ptr<TSetupInfor_F> m_infor;
    bool m_ended = false;
};

class TSetupInfor_F : public QWidget {
    Q_OBJECT
public:
    explicit TSetupInfor_F(TMain_F& main);

    void ShowInstallDir();
    void btnBackClick();
    void btnNextClick();
    bool CopyProgramFiles();
    void SetUpServer();

    QLabel* lName = nullptr;
    QLabel* pPath = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TMain_F& m_main;
    StepResult m_result;
};

class TSetupProgress_F : public QWidget, public IStepView {
    Q_OBJECT
public:
    explicit TSetupProgress_F(TMain_F& main);

    void StepProgress(int n) override;
    void ShowHint(const QString& text) override;
    void Pause() override;
    // The finish page in place of the steps; the failed steps, when any, named on it.
    void ShowFinish(const StepResult& result);
    void btnFinishClick();

    QWidget* psetting = nullptr;
    QLabel* lNameDoing = nullptr;
    QLabel* lHint = nullptr;
    QProgressBar* pbProgress = nullptr;
    QLabel* lProgress = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* pFinish = nullptr;
    QLabel* lFinish = nullptr;
    QLabel* lFailed = nullptr;
    QLabel* lZLQ = nullptr;
    QCheckBox* cbRunNow = nullptr;
    QPushButton* btnFinish = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TMain_F& m_main;
    QStackedWidget* m_pages = nullptr;
};

}  // namespace installer
