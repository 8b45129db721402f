#pragma once
// TRecipe_F: the dialog of one entry of the dispensed-prescription register, "登记验方" (mode 'A',
// from a sales-out being entered) or "修改处方" (mode 'E', from the register's query). The five
// person boxes keep recent-input lists (".emd") and store their texts there on every close. The
// entry as data and its save are reciperegister.h; the dialog only fills and reads the boxes.

#include <QChar>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <utility>

#include "clinic/reciperegister.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace clinic {

class TRecipe_F : public QDialog {
    Q_OBJECT
public:
    explicit TRecipe_F(QWidget* parent = nullptr);

    // Prepares the dialog for its mode (see EditRecipe).
    void Prepare(QChar mode, const QString& outBaseNo, const QStringList& lines, const QString& listNo, const QDate& saleDate);

    QChar Mode = u'A';
    QString ListNo;      // the entry's number (after a save in mode 'A' the new one)
    bool Saved = false;  // the opener reads it after the dialog closed

    // The boxes as an entry, and an entry into the boxes.
    RecipeEntry Entry() const;
    void ShowEntry(const RecipeEntry& e);

    // true = refused (the message shown, the cursor on the box).
    bool CheckInput();
    void SetOprHint(const QString& text);
    // 保存&S: false when refused or failed (the dialog stays open).
    bool btnOKClick();

    QDateEdit* eRecipe_Date = nullptr;
    QComboBox* eFee_Type = nullptr;
    QComboBox* eRecipe_Sour = nullptr;
    QLineEdit* eSick_Name = nullptr;
    QComboBox* eSick_Sex = nullptr;
    QLineEdit* eSick_Age = nullptr;
    QLineEdit* eSick_Addr = nullptr;
    QLineEdit* eSick_Tel = nullptr;
    QLineEdit* eDiag_Rlt = nullptr;
    QLineEdit* eSensi_His = nullptr;
    QLineEdit* eRemark = nullptr;
    QLineEdit* eDr_Man = nullptr;
    QLineEdit* eAudit_Man = nullptr;
    QComboBox* eAudit_Rlt = nullptr;
    QLineEdit* eCreate_Man = nullptr;
    QLineEdit* eCheck_Man = nullptr;
    QLineEdit* eSend_Man = nullptr;
    QLabel* lRecipe_No = nullptr;
    QLineEdit* eRecipe_No = nullptr;
    QLineEdit* ePerOut_Date = nullptr;
    QLineEdit* eOutBase_No = nullptr;
    QPlainTextEdit* eIll_Content = nullptr;
    QPlainTextEdit* eRecipe_Content = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* pOprHint = nullptr;

    // The five person boxes, in tab order.
    QList<QLineEdit*> personBoxes() const;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QList<std::pair<QWidget*, QString RecipeEntry::*>> textBoxes() const;
    // FormCloseQuery: false keeps the dialog open.
    bool closeQuery();

    bool m_closing = false;
};

// TDBVar.EditRecipe: the dialog in mode 'A' (document number, its goods lines as the content,
// the sale date) or 'E' (the entry listNo of the current unit), shown modally. listNo comes back
// as the dialog left it; true when it saved.
bool EditRecipe(QChar mode, const QString& outBaseNo, const QStringList& lines, QString& listNo, const QString& date);

} // namespace clinic
