#include "admin/tadmineditor.h"

#include <QLabel>
#include <QPushButton>

#include "core/msghost.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"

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

bool TAdminEditor::FormCloseQuery()
{
    if (!btnOK->isEnabled() || btnOK->isHidden())
        return true;
    const int answer = TMVarsMsg::AskYesNoCancel(QStringLiteral("数据尚未保存，要保存吗？"));
    if (answer == IDYES) {
        btnOKClick();
        return false;
    }
    if (answer == IDNO) {
        TDBVarUnit::DocSaved = false;
        return true;
    }
    return false;
}

} // namespace admin
