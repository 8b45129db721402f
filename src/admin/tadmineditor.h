#pragma once
// TAdminEditor: the record editor of the operator and group windows. Their hint names the mode as
// " 当前操作：[新建]" ("录入请点击新建按钮" while idle), and closing while Save is on asks
// "数据尚未保存，要保存吗？" whatever was typed: Yes saves and stays, No closes, Cancel stays.

#include "shared/editor/trecordeditor.h"

namespace admin {

class TAdminEditor : public shared::TRecordEditor {
    Q_OBJECT
public:
    using TRecordEditor::TRecordEditor;

    void SetOprHint(const QString& word) override;

protected:
    bool FormCloseQuery() override;
};

} // namespace admin
