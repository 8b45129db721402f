#pragma once
// TSplitNum_F: converts a quantity between a goods item's middle unit and its small unit with the
// package factor. Direction 'I' (stock-in, taking in by small units): before x factor; 'O'
// (sales-out, issuing by middle units): before / factor. The caller sets the caption, direction,
// unit labels, factor and hint lines, shows it modally (FormRegistry::runModal) and, when Confirmed,
// takes the text of eNum2 as it stands.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace shared {

class TSplitNum_F : public QDialog {
    Q_OBJECT
public:
    explicit TSplitNum_F(QWidget* owner = nullptr);

    QChar Direction = QLatin1Char('I');
    bool Confirmed = false;

    // Caller's set-up in one call: caption, direction, unit labels, factor text, hint lines.
    void Prepare(const QString& caption, QChar direction, const QString& unitBefore, const QString& unitAfter,
                 const QString& factor, const QStringList& hints);
    // eNum2 from eNum1 and ePack_Num; a factor of 0 leaves it as it is.
    void Recalc();
    void btnOKClick();
    void btnCancelClick();

    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* eNum1 = nullptr;
    QLabel* lUnit1 = nullptr;
    QLabel* lPack_Num = nullptr;
    QLineEdit* ePack_Num = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lPercentAward = nullptr;
    QLineEdit* eNum2 = nullptr;
    QLabel* lUnit2 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPlainTextEdit* eMemoHint = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The whole caller protocol: the dialog owned by `owner`, prepared and shown; true with the
// converted text in `result` when it was confirmed.
bool RunSplitNum(QWidget* owner, const QString& caption, QChar direction, const QString& unitBefore,
                 const QString& unitAfter, const QString& factor, const QStringList& hints, QString& result);

} // namespace shared
