#pragma once
// TCodeParent_F: the code maintenance shell ("代码维护"). A tree of the code kinds the installation
// uses (masterdata::CodeShellTree); a kind's node opens its editor modally; the top buttons import,
// export and clear the codes through the administration's routines.

#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TCodeParent_F : public QWidget {
    Q_OBJECT
public:
    explicit TCodeParent_F(QWidget* parent = nullptr);

    Q_INVOKABLE void BuildTree();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int image, int selectedImage);

    QTreeWidget* TreeView1 = nullptr;
    QPushButton* btnCodeIn = nullptr;
    QPushButton* btnCodeOut = nullptr;
    QPushButton* btnClearCode = nullptr;
    QPushButton* btnCancel = nullptr;

    void TreeView1Click(QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closed = false;
};
