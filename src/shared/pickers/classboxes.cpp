/*
 * Lays out the three class boxes in a grid row, runs the pickers behind their buttons and turns
 * codes into names. ClassBoxes::make has to run first, because the other methods use the pointers
 * it fills in. A pick method reads the codes now in the boxes, narrows the list by the higher
 * class and returns the chosen code without writing it to a box; that is left to the caller. The
 * name functions stand apart and query the code tables directly.
 */
#include "shared/pickers/classboxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "shared/pickers/codepickers.h"

namespace shared {

namespace {

// The higher class a picker wants; false (warned, the focus on its box) when it is empty.
bool classBoxFilled(QLineEdit* box, const QString& warning)
{
    // Spaces alone count as empty, in step with the trimmed codes the conditions are built from.
    if (!box->text().trimmed().isEmpty())
        return true;
    TMVarsMsg::ShowWarning(warning);
    TMVarsForms::FocusControl(box, true, false);
    return false;
}

QString classBoxPicked(const PickedRow& picked, const char* field) { return picked ? picked.text(QString::fromLatin1(field)) : QString(); }

} // namespace

ClassBoxes ClassBoxes::make(FormBuilder& f, QGridLayout* grid, int row, const char* bigPanel, const char* midPanel,
                            const char* tinyPanel)
{
    ClassBoxes c;
    auto category = [&](const char* name, const char* panel, const QString& label, QLabel** nameLabel, QToolButton** button,
                        int col) {
        // Skipping the first letter of the box's name and putting an l in its place gives the
        // label's: eMidType_ID becomes lMidType_ID, which the lookup below relies on.
        QLabel* l = f.label((QByteArray("l") + (name + 1)).constData(), label);
        QLineEdit* e = f.make<QLineEdit>(name);
        e->setMaxLength(2);
        *button = f.pickButton(e);
        *nameLabel = f.label(panel, QString());
        grid->addWidget(l, row, col);
        grid->addWidget(e, row, col + 1);
        grid->addWidget(*button, row, col + 2);
        grid->addWidget(*nameLabel, row, col + 3);
        return e;
    };
    c.big = category("eMaterial_BigType", bigPanel, QStringLiteral("大类"), &c.bigName, &c.bigButton, 0);
    c.mid = category("eMidType_ID", midPanel, QStringLiteral("中类"), &c.midName, &c.midButton, 4);
    // category returns just the box, so the label is found again by its derived name; the result
    // is null if it isn't below f.parent(), which showMiddle allows for.
    c.midLabel = f.parent()->findChild<QLabel*>(QStringLiteral("lMidType_ID"));
    c.tiny = category("eMaterial_TinyType", tinyPanel, QStringLiteral("小类"), &c.tinyName, &c.tinyButton, 8);
    return c;
}

void ClassBoxes::showMiddle(bool shown) const
{
    if (midLabel)
        midLabel->setVisible(shown);
    mid->setVisible(shown);
    midButton->setVisible(shown);
    midName->setVisible(shown);
}

QString ClassBoxes::pickBig(const QString& condition) const
{
    return classBoxPicked(PickBigType(big->text(), condition), "MaterialBigType_ID");
}

QString ClassBoxes::pickMid() const
{
    if (!classBoxFilled(big, QStringLiteral("请先选择大类")))
        return {};
    return classBoxPicked(
        PickMidType(mid->text(), QStringLiteral(" and MaterialBigType_ID=") + SQLLang.Quote(big->text().trimmed()) + QLatin1Char(' ')),
        "MidType_ID");
}

// The big class is checked before the middle one, so with both empty a single warning appears and
// the focus lands on the big box.
QString ClassBoxes::pickTiny(bool fourDir) const
{
    if (!classBoxFilled(big, QStringLiteral("请先选择大类")))
        return {};
    QString condition = QStringLiteral(" and MaterialBigType_ID = ") + SQLLang.Quote(big->text().trimmed()) + QLatin1Char(' ');
    if (fourDir) {
        if (!classBoxFilled(mid, QStringLiteral("请先选择中类")))
            return {};
        // A contains match: with 1 in the middle box, small classes under 1, 01 and 10 are all
        // listed.
        condition += QStringLiteral(" and MidType_ID like ")
                     + SQLLang.Quote(QLatin1Char('%') + mid->text().trimmed() + QLatin1Char('%')) + QLatin1Char(' ');
    }
    return classBoxPicked(PickTinyType(tiny->text(), condition), "MaterialTinyType_ID");
}

QString BigTypeName(const QString& big)
{
    // An empty code returns here without a trip to the database.
    if (big.isEmpty())
        return {};
    return TMVarsSql::SqlText(QStringLiteral("select MaterialBigType_Name from cMaterialBigType where MaterialBigType_ID=?"),
                              {big});
}

QString MidTypeName(const QString& big, const QString& mid)
{
    if (mid.isEmpty())
        return {};
    return TMVarsSql::SqlText(
        QStringLiteral("select MidType_Name from cMidType where MaterialBigType_ID=? and MidType_ID=?"), {big, mid});
}

QString TinyTypeName(const QString& big, const QString& mid, const QString& tiny, bool fourDir)
{
    if (tiny.isEmpty())
        return {};
    // With fourDir the same small code can occur under several middle classes, so mid joins the
    // key; without it mid is ignored.
    if (fourDir)
        return TMVarsSql::SqlText(QStringLiteral("select MaterialTinyType_Name from cMaterialTinyType where "
                                                 "MaterialBigType_ID=? and MidType_ID=? and MaterialTinyType_ID=?"),
                                  {big, mid, tiny});
    return TMVarsSql::SqlText(QStringLiteral("select MaterialTinyType_Name from cMaterialTinyType where "
                                             "MaterialBigType_ID=? and MaterialTinyType_ID=?"),
                              {big, tiny});
}

} // namespace shared
