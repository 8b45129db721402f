#pragma once
// The one-line input window of TMVars::InputBox.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TmyInputQuery_F : public QDialog {
    Q_OBJECT
public:
    explicit TmyInputQuery_F(QWidget* parent = nullptr);

    // Prompt, current value (caret after its last character) and maximum length (0: no limit).
    void Prepare(const QString& prompt, const QString& value, QChar kind, int maxLength);

    QLabel* pCaption = nullptr;
    QLineEdit* eInput = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    int Choice = 0;        // 0 until closed by a button, 1 OK, 2 cancel
    QChar InputKind;       // 'D': numbers only

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void btnOKClick();
    void btnCancelClick();
};
