#pragma once
// TRecModal_F: "病历模板", the window that creates, changes and deletes the case templates of the
// unit, a record editor. The template tree stands on the left; clicking a template shows it and
// makes it the one 修改 and 删除 act on (删除 asks at once); a save refuses a department and name
// pair that another template of the unit has.

#include "clinic/recrecipedraft.h"
#include "shared/editor/trecordeditor.h"

class QComboBox;
class QMenu;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace clinic {

class TRecModal_F : public shared::TRecordEditor {
    Q_OBJECT
public:
    explicit TRecModal_F(QWidget* parent = nullptr);

    int CurList_No = 0;  // the template last clicked (0: none)

    QTreeWidget* TreeView1 = nullptr;
    QComboBox* eObj_Type = nullptr;
    QLineEdit* eModal_Name = nullptr;
    QPlainTextEdit* eMain_Info = nullptr;
    QPlainTextEdit* eNow_His = nullptr;
    QPlainTextEdit* eOld_His = nullptr;
    QPlainTextEdit* eDrug_His = nullptr;
    QPlainTextEdit* ePerson_His = nullptr;
    QPlainTextEdit* eWed_His = nullptr;
    QPlainTextEdit* eMonth_His = nullptr;
    QPlainTextEdit* eFamily_His = nullptr;
    QPlainTextEdit* eBody_Chk = nullptr;
    QPlainTextEdit* eAssis_Chk = nullptr;
    QPlainTextEdit* eCure_View = nullptr;
    // The phrase menus of 体格检查, 药物过敏史 and 治疗意见.
    QMenu* PopBodyChk = nullptr;
    QMenu* PopDrugHis = nullptr;
    QMenu* PopCureView = nullptr;

    // The memo of each text, in RecTexts::columns() order.
    QList<QPlainTextEdit*> Memos() const;
    RecTexts Texts() const;
    void ShowTexts(const RecTexts& texts);
    // Reads the tree again (also done when the window first shows).
    void ReloadTree();
    void TreeClick(QTreeWidgetItem* item);
    // The hint reads " 当前操作：[新建]" / "[修改]" / "[删除]" while a command runs.
    void SetOprHint(const QString& word) override;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    QVariantMap ReadRecord(const QString& recordKey) const override;
    void LoadRecord(const QVariantMap& record) override;
    void Loaded(QChar mode) override;
    bool Write(QChar mode) override;
    void Written(QChar mode, bool ok) override;
    void Idled() override;
    void showEvent(QShowEvent* event) override;

private:
    void refillDepartments();
    bool m_treeLoaded = false;
};

} // namespace clinic
