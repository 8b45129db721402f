#pragma once
// TGSPRpt_F: the GSP document files in a tree ("药品GSP规范报表"), a modal window. The tree lists
// the fixed catalogue, or with 自动生成 ticked the files of the program folder's "gsp" folder; a
// click opens the file with the desktop's program for its type. The choice is kept per workstation
// ("APara.ini" [LocalPara] AutoListGspFile).

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace clinic {

class TGSPRpt_F : public QDialog {
    Q_OBJECT
public:
    explicit TGSPRpt_F(QWidget* parent = nullptr);

    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int selectedImage, int image);
    void FillTree();
    void OpenSelectedFile();
    void cbAutoListGspFileClick();
    void FormClose();

    QLabel* lTitle = nullptr;
    QLabel* lHint = nullptr;
    QLabel* lCount = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QCheckBox* cbAutoListGspFile = nullptr;
    QPushButton* btnFreshDir = nullptr;
    QPushButton* btnExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    bool m_closed = false;
};

} // namespace clinic
