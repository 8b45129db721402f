#pragma once
// Tlog_F: the login window. It serves the first login after start-up (which upgrades the schema and
// creates the main window), a re-login under another operator, and the lock screen that hides the
// work until the same operator types the password again.

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

class Tlog_F : public QDialog {
    Q_OBJECT
public:
    explicit Tlog_F(QWidget* parent = nullptr, Qt::WindowFlags flags = {});  // builds, then FormCreate
    ~Tlog_F() override;

    bool ReLogin = false;  // false: the first login; true: re-login or the lock screen
    int FailCount = 0;     // wrong passwords typed in this window

    QLabel* Image1 = nullptr;
    QLabel* lHint = nullptr;
    QLabel* lOperator_ID = nullptr;
    QLineEdit* eOperator_ID = nullptr;
    QToolButton* eOperator_IDBtn = nullptr;  // the ID box's lookup button
    QLabel* eOperator_Name = nullptr;
    QLabel* lPassWord = nullptr;
    QLineEdit* ePassWord = nullptr;
    QLabel* lLogDate = nullptr;
    QDateEdit* eLogDate = nullptr;
    QLabel* lDBErr = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSetServer = nullptr;
    QPushButton* btnReSetup = nullptr;
    QPushButton* btnTool = nullptr;
    QLabel* pHint = nullptr;
    QProgressBar* SMProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    void FormCreate();
    void eOperator_IDChange();
    // Enter in the ID box; true when the key was consumed.
    bool eOperator_IDKeyPress();
    void eOperator_IDBtnClick();
    void ePassWordEnter();
    bool ePassWordKeyPress();
    void btnOKClick();
    void btnCancelClick();
    void btnSetServerClick();
    void btnReSetupClick();
    void btnToolClick();
    void lPassWordDblClick();
    void Timer1Timer();

    bool CheckOperatorID();
    bool CheckPassword();
    bool CheckLogin();

    // Turns this window into the lock screen of the main window's current operator.
    void SetupLockScreen(QWidget* mainWindow);
    bool isLockScreen() const { return m_lock; }

    // The login commands of the main window.
    static void NReLogClick(QWidget* mainWindow);
    static void NLockScreenClick(QWidget* mainWindow);
    static void MPassWordClick(QWidget* mainWindow);
    // The start-up warnings after the first login, in their fixed order.
    static void RunStartupWarnings();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void reject() override;

private:
    void buildControls();
    QString typedOperatorID() const;

    bool m_lock = false;
    bool m_loggedIn = false;
};
