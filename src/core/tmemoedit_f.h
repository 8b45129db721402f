#pragma once
// A small text editor for a list or setting file: "保存&O" writes the lines to FileName (whole or
// not at all) and sets Saved; "取消&X" or Esc leaves the file alone. Freed by its opener.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TMemoEdit_F : public QDialog {
    Q_OBJECT
public:
    explicit TMemoEdit_F(QWidget* parent = nullptr);

    QString FileName;
    bool Saved = false;

    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPlainTextEdit* Memo1;

    // Fills the memo from FileName when the file exists.
    void LoadFile();
    void btnOKClick();
    void btnCancelClick();
};
