#pragma once
// The bottom rows of a paper's entry window as its members lay them out: the remark memo
// ("说  明", "eRemark") on the row below the builder's last control, then the read-only totals
// one a row, each with its label "l" + the name without its leading 'e'. And the pick button of a
// box with a recent-input list: the box's text is remembered, then the list is offered.
//
//     FormBuilder b(pBottom, bottomGrid());
//     eHandle_Man = b.lineEdit("eHandle_Man", "经手人", 0, 20);
//     RecentInputButton(b, eHandle_Man);
//     DocBottomRows rows(b);
//     eRemark = rows.remark();
//     eNumSum = rows.total("eNumSum", "数量合计");

#include <QString>

class FormBuilder;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace shared {

class DocBottomRows {
public:
    explicit DocBottomRows(FormBuilder& builder);
    QPlainTextEdit* remark();
    QLineEdit* total(const char* name, const QString& caption);

private:
    FormBuilder& m_b;
    int m_row;
};

QToolButton* RecentInputButton(FormBuilder& builder, QLineEdit* box);

}  // namespace shared
