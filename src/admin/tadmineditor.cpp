/*
 * Shows the current operation in the hint label; an empty word sets ch to '0' and shows the prompt
 * to press New.
 */
#include "admin/tadmineditor.h"

#include <QLabel>
#include <QPushButton>

namespace admin {

void TAdminEditor::SetOprHint(const QString& word)
{
    if (word.isEmpty()) {
        ch = QLatin1Char('0');
        pOprHint->setText(QStringLiteral("录入请点击新建按钮"));
    } else {
        pOprHint->setText(QStringLiteral(" 当前操作：[") + word + QLatin1Char(']'));
    }
}

} // namespace admin
