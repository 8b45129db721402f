#pragma once
// The three-button message window: free caption, text and button captions; Button3 has the focus.

#include <QDialog>

class QPushButton;
class QTextEdit;

class TmyMsgBox_F : public QDialog {
    Q_OBJECT
public:
    explicit TmyMsgBox_F(QWidget* parent = nullptr);

    // Caption, text and the three button captions (button 1 is the leftmost); a text of four
    // lines or more makes the memo and the window 20 pixels taller for each line past three.
    void Prepare(const QString& caption, const QString& text, const QString& b1, const QString& b2,
                 const QString& b3);
    // Lines the memo shows for its text, wrapped lines counted.
    int MemoLineCount() const;

    QTextEdit* eTitle = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    int Choice = 3;  // the button pressed; 3 until one is

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
};
