#pragma once
// TLeaderQry_F ("领导查询"): the manager's everyday questions as a tree; a question embeds the
// matching query window, already filtered on the picked day or month, in the content panel, or
// opens a window or the stock warning of its own. The questions and their answers are the table
// of leaderquestions.h; the window holds no data of its own.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "shared/query/tqueryform.h"

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace finance {

struct QuestionAnswer;

class TLeaderQry_F : public QWidget {
    Q_OBJECT
public:
    explicit TLeaderQry_F(QWidget* parent = nullptr);

    // The three roots and their questions by edition and parameters; the first question selected.
    Q_INVOKABLE void BuildQuestionTree();
    // The date pickers the selected question asks.
    Q_INVOKABLE void ShowDateFields();
    // The selected question answered (nothing on a root, a separator or no selection).
    Q_INVOKABLE void RunQuestion();
    // A node under parent (a root when parent is null).
    QTreeWidgetItem* AddQuestion(QTreeWidgetItem* parent, const QString& text, int selectedImage, int image);

    // The window embedded by the last question, if any.
    shared::TQueryForm* embedded() const { return m_embedded; }

    QTreeWidget* TreeView1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* lLeadStartDate = nullptr;
    QDateEdit* eLeadStartDate = nullptr;
    QLabel* lLeadEndDate = nullptr;
    QDateEdit* eLeadEndDate = nullptr;
    QPushButton* btnStat = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* pTitle = nullptr;
    QFrame* pContent = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nodeClicked(QTreeWidgetItem* item);
    void embed(const QuestionAnswer& answer, const QString& question);

    QPointer<shared::TQueryForm> m_embedded;
};

void declareLeaderQuery();

} // namespace finance
