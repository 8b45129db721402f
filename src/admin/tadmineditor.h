#pragma once
// TAdminEditor: the record editor of the operator and group windows, whose hint names the mode as
// " 当前操作：[新建]" ("录入请点击新建按钮" while idle).

#include "shared/editor/trecordeditor.h"

namespace admin {

class TAdminEditor : public shared::TRecordEditor {
    Q_OBJECT
public:
    using TRecordEditor::TRecordEditor;

    void SetOprHint(const QString& word) override;
};

} // namespace admin
