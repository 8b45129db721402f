#pragma once
// The two list choosers the pickers open. Both hand the choice back in CodeResult.crFields[0]
// (empty on cancel or when nothing is selected) and delete themselves when closed, so an opener
// creates one with new, fills ListBox1 and calls exec().

#include <QColor>
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;
class QLabel;

// A list file: one entry a line (GBK at the file boundary); empty lines are no entries.
QStringList ReadListFile(const QString& fileName);
bool WriteListFile(const QStringList& entries, const QString& fileName);

// How an entry of a chooser list is drawn.
struct ListItemLook {
    bool bold = false;
    QColor color;  // invalid: the list's own text colour
};

// "请选择...": a fixed list.
class TcListBox_F : public QDialog {
    Q_OBJECT
public:
    explicit TcListBox_F(QWidget* parent = nullptr);

    QPushButton* btnOK;
    QPushButton* btnCancel;
    QListWidget* ListBox1;

    static ListItemLook ItemLook(const QString& entry);  // "名称" blue, "日期" green, bold

    void btnOKClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
};

// The editable list of remembered inputs, with incremental search and the list file's editor.
class TcListEdit_F : public QDialog {
    Q_OBJECT
public:
    explicit TcListEdit_F(QWidget* parent = nullptr);

    QString ListFile;

    QPushButton* btnOK;
    QPushButton* btnCancel;
    QLineEdit* eSearch;
    QPushButton* btnEdit;
    QLabel* pHint;
    QListWidget* ListBox1;

    static ListItemLook ItemLook(const QString& entry);

    void eSearchChange(const QString& text);
    void btnOKClick();
    void btnCancelClick();
    // Edits the list file in TMemoEdit_F ("编辑..."); a saved file is read into the list again.
    void btnEditClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
};
