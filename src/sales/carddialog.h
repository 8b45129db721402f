#pragma once
// The frame of the card dialogs (top-up, card change): labelled boxes in a column, "确定&O" and
// "取消&C" (Esc), and the keys of their boxes: number boxes take only the keys of an unsigned
// decimal number, Enter moves on, looks the card's holder up, or confirms, as each box declares.

#include <QDialog>
#include <QHash>
#include <QList>

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace sales {

class CardDialog : public QDialog {
    Q_OBJECT
public:
    // Filled by the caller: the caption, the card and its holder's name.
    void Prepare(const QString& caption, const QString& card, const QString& clientName);

    // True only when the save succeeded and the user asked for the list to be refreshed.
    bool Saved = false;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    enum class Enter { MovesOn, LooksUpCard, Confirms };

    CardDialog(const QString& objectName, QWidget* owner);
    QLineEdit* addBox(const char* objectName, const QString& label, int maxLength, Enter enter, bool numberKeys = false,
                      bool readOnly = false);
    // After the buttons: the boxes the caller fills, and what Enter in the card box shows.
    void finish(QLineEdit* card, QLineEdit* clientName);
    // The holder's name into the name box (and the dialog's own resets).
    virtual void CardLookedUp() {}
    virtual void btnOKClick() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* m_card = nullptr;
    QLineEdit* m_clientName = nullptr;

private:
    QFormLayout* m_form = nullptr;
    QHash<QObject*, Enter> m_keys;  // what Enter does in each box
    QList<QLineEdit*> m_boxes;
};

} // namespace sales
