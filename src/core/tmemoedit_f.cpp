/*
 * Builds the editor dialog in code and carries text between a file and the memo. The opener sets
 * FileName before LoadFile, since the constructor reads nothing, and saving goes back to that same
 * name. A failed write leaves the dialog open for another try.
 */
#include "core/tmemoedit_f.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formlook.h"
#include "core/listchooser.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"

TMemoEdit_F::TMemoEdit_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoEdit_F"));
    resize(298, 288);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    btnOK = new QPushButton(QStringLiteral("保存&O"), panel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&X"), panel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOK, btnCancel})
        b->setAutoDefault(false);  // Enter makes a new line in the memo
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    row->addStretch();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(panel);
    lay->addWidget(Memo1, 1);

    connect(btnOK, &QPushButton::clicked, this, &TMemoEdit_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TMemoEdit_F::btnCancelClick);
    TMVarsForms::SetupFormLook(this);
    CenterOnScreen(this);
}

void TMemoEdit_F::LoadFile()
{
    QString text;
    // With no name or a failed read the memo keeps what it had, and no message is shown.
    if (!FileName.isEmpty() && TMVarsFiles::ReadTextFile(FileName, text)) {
        // One final line break ends the last line rather than starting another: "a\nb\n" loads as
        // two lines.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        Memo1->setPlainText(text);
    }
}

void TMemoEdit_F::btnOKClick()
{
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    // Blank lines inside the text stay: "a\n\nb\n\n" gives "a", "", "b". An empty memo splits into
    // one empty string and so ends as an empty list.
    while (!lines.isEmpty() && lines.last().isEmpty())  // no blank tail of lines
        lines.removeLast();
    if (!WriteListFile(lines, FileName)) {
        // The text stays in the editor so that nothing typed is lost.
        TMVarsMsg::ShowError(QStringLiteral("文件“%1”无法写入，请检查文件是否只读或程序目录是否可写。")
                                 .arg(QDir::toNativeSeparators(FileName)));
        return;
    }
    Saved = true;
    accept();
}

void TMemoEdit_F::btnCancelClick()
{
    // Esc reaches reject() without passing here, so Saved then keeps its earlier value.
    Saved = false;
    reject();
}
