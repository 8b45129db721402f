#include "admin/tselzlvt_f.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/commands.h"
#include "admin/editionexport.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"

namespace admin {

namespace {

QCheckBox* kindBox(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(true);
    return b;
}

QPushButton* zlvtButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

TselZlvt_F::TselZlvt_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TselZlvt_F"));
    auto* top = new QVBoxLayout(this);
    auto* basic = new QLabel(QStringLiteral("基础信息"), this);
    basic->setObjectName(QStringLiteral("lBasic"));
    top->addWidget(basic);
    cbIn = kindBox("cbIn", QStringLiteral("采购信息"), this);
    cbOut = kindBox("cbOut", QStringLiteral("销售信息"), this);
    cbAcc = kindBox("cbAcc", QStringLiteral("财务信息"), this);
    top->addWidget(cbIn);
    top->addWidget(cbOut);
    top->addWidget(cbAcc);
    auto* note = new QLabel(QStringLiteral("注：向目标机器导入时，必须先导入基础信息！"), this);
    note->setObjectName(QStringLiteral("lNote"));
    note->setStyleSheet(QStringLiteral("color: red"));
    top->addWidget(note);
    auto* buttons = new QHBoxLayout;
    QPushButton* btnExportFile = zlvtButton("btnExportFile", QStringLiteral("导出&E"), this);
    QPushButton* btnExit = zlvtButton("btnExit", QStringLiteral("返回&X"), this);
    buttons->addStretch();
    buttons->addWidget(btnExportFile);
    buttons->addWidget(btnExit);
    top->addLayout(buttons);
    connect(btnExportFile, &QPushButton::clicked, this, &TselZlvt_F::btnExportFileClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TselZlvt_F::btnExportFileClick()
{
    const QString ext = kEditionFileExt;
    const QString chosen = ChooseFile(true, QStringLiteral("软件系列转换文件(*.") + ext + QStringLiteral(")|*.") + ext,
                                      Setup.BakPath,
                                      TDBVarUnit::CurComUnit_Name + QLatin1Char('(') + TMVarsFormat::LogDate
                                          + QStringLiteral(").") + ext);
    if (chosen.isEmpty())
        return;
    const QList<EditionFile> files =
        EditionFiles(SysPara.EditionNo, cbIn->isChecked(), cbOut->isChecked(), cbAcc->isChecked());
    TDBVarProgress::StepBusy(5);
    const EditionExportResult r = WriteEditionFiles(files, EditionFileBase(chosen));
    TDBVarProgress::EndBusy();
    if (r.ok)
        TMVarsMsg::ShowInfo(EditionExportMessage(r.written));
    else
        TMVarsMsg::ShowError(r.failure);
}

}  // namespace admin
