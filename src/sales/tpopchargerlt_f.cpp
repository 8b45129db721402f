/*
 * Shows the outcome of a charge in large print, one caption and one value per row, in a frame that
 * fills a borderless window. The constructor leaves the four values empty; whoever opens the panel
 * writes them into the public labels. Any key press or click that reaches the dialog accepts it.
 */
#include "sales/tpopchargerlt_f.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sales {

TPopChargeRlt_F::TPopChargeRlt_F(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TPopChargeRlt_F"));
    setWindowFlag(Qt::FramelessWindowHint);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    outer->addWidget(Panel1);
    auto* grid = new QGridLayout(Panel1);
    QFont big = font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    const auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(big);
        // Clicks on the labels reach the panel and close it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", "付款方式："}, {"Label2", "合计："}, {"Label3", "收现："}, {"Label4", "找零："}};
    // These are the addresses of the member pointers, so the loop below can fill the members
    // themselves. captions, values and names run in parallel: entry r of each belongs to grid row
    // r.
    QLabel** values[] = {&lAmtMode_Name, &lAmtSum, &lAmt, &lChange};
    const char* names[] = {"lAmtMode_Name", "lAmtSum", "lAmt", "lChange"};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(label(captions[r].first, QString::fromUtf8(captions[r].second)), r, 0, Qt::AlignRight);
        *values[r] = label(names[r], QString());
        grid->addWidget(*values[r], r, 1);
    }
    QLabel* hint = label("Label5", QStringLiteral("按任意键或单击鼠标继续"));
    // label() gives every label the big font, so the hint is set back to the dialog's normal one.
    hint->setFont(font());
    grid->addWidget(hint, 4, 0, 1, 2, Qt::AlignCenter);
}

// Escape closes with Accepted too, since the key never reaches QDialog's own handler, which would
// reject.
void TPopChargeRlt_F::keyPressEvent(QKeyEvent*) { accept(); }

void TPopChargeRlt_F::mousePressEvent(QMouseEvent*) { accept(); }

}  // namespace sales
