#pragma once
// The big, middle and small class boxes of the goods-finding windows: each a code box of at most
// two characters with its drop button and its name panel, in one grid row; and their drop
// buttons' pickers, which want the higher class first ("请先选择大类", "请先选择中类", the focus
// put on the box to fill).

#include <QString>

class FormBuilder;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace shared {

struct ClassBoxes {
    QLineEdit* big = nullptr;
    QLineEdit* mid = nullptr;
    QLineEdit* tiny = nullptr;
    QLabel* bigName = nullptr;
    QLabel* midName = nullptr;
    QLabel* tinyName = nullptr;
    QLabel* midLabel = nullptr;
    QToolButton* bigButton = nullptr;
    QToolButton* midButton = nullptr;
    QToolButton* tinyButton = nullptr;

    // The boxes eMaterial_BigType, eMidType_ID and eMaterial_TinyType in columns 0 to 11 of the
    // grid's row, their name panels named as given.
    static ClassBoxes make(FormBuilder& f, QGridLayout* grid, int row, const char* bigPanel, const char* midPanel,
                           const char* tinyPanel);
    // The middle class's label, box, button and panel (shown in four-level mode only).
    void showMiddle(bool shown) const;

    // The pickers of the drop buttons: the chosen code, empty when nothing was chosen or the
    // higher class is missing (warned). fourDir: the small class also wants the middle one.
    QString pickBig(const QString& condition) const;
    QString pickMid() const;
    QString pickTiny(bool fourDir) const;
};

// The names of a big, middle and small class by their codes (empty when a code is empty or names
// none); fourDir: small classes are numbered within their middle class.
QString BigTypeName(const QString& big);
QString MidTypeName(const QString& big, const QString& mid);
QString TinyTypeName(const QString& big, const QString& mid, const QString& tiny, bool fourDir);

} // namespace shared
