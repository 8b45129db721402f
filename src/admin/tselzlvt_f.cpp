/*
 * Lets the user tick optional groups of data, choose a target file and write the conversion files
 * for them. The three boxes are the only state kept between clicks: each export reads them afresh,
 * together with SysPara.EditionNo, to build the list of files. WriteEditionFiles() then writes
 * that list under a base name derived from the chosen file, and its result decides between the
 * information and the error message. The window stays open after an export, so another can follow
 * with different ticks.
 */
#include "admin/tselzlvt_f.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/commands.h"
#include "admin/editionexport.h"
#include "core/form/formbuilder.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"

namespace admin {

TselZlvt_F::TselZlvt_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TselZlvt_F"));
    FormBuilder b(this);
    auto* top = new QVBoxLayout(this);
    top->addWidget(b.label("lBasic", QStringLiteral("基础信息")));
    cbIn = b.checkBox("cbIn", QStringLiteral("采购信息"));
    cbOut = b.checkBox("cbOut", QStringLiteral("销售信息"));
    cbAcc = b.checkBox("cbAcc", QStringLiteral("财务信息"));
    // Everything starts ticked, so an export without further clicks takes all three groups.
    for (QCheckBox* box : {cbIn, cbOut, cbAcc}) {
        box->setChecked(true);
        top->addWidget(box);
    }
    QLabel* note = b.label("lNote", QStringLiteral("注：向目标机器导入时，必须先导入基础信息！"));
    note->setStyleSheet(QStringLiteral("color: red"));
    top->addWidget(note);
    auto* buttons = new QHBoxLayout;
    QPushButton* btnExportFile = b.button("btnExportFile", QStringLiteral("导出&E"));
    QPushButton* btnExit = b.button("btnExit", QStringLiteral("返回&X"));
    buttons->addStretch();
    buttons->addWidget(btnExportFile);
    buttons->addWidget(btnExit);
    top->addLayout(buttons);
    connect(btnExportFile, &QPushButton::clicked, this, &TselZlvt_F::btnExportFileClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TselZlvt_F::btnExportFileClick()
{
    // One extension serves both the filter and the proposed name, so the two agree.
    const QString ext = kEditionFileExt;
    const QString chosen = ChooseFile(true, QStringLiteral("软件系列转换文件(*.") + ext + QStringLiteral(")|*.") + ext,
                                      Setup.BakPath,
                                      TDBVarUnit::CurComUnit_Name + QLatin1Char('(') + TMVarsFormat::LogDate
                                          + QStringLiteral(").") + ext);
    // An empty name ends the click before the busy display starts.
    if (chosen.isEmpty())
        return;
    const QList<EditionFile> files =
        EditionFiles(SysPara.EditionNo, cbIn->isChecked(), cbOut->isChecked(), cbAcc->isChecked());
    TDBVarProgress::StepBusy(5);
    const EditionExportResult r = WriteEditionFiles(files, EditionFileBase(chosen));
    // Ends the busy display before the result is looked at, so neither message appears while it is
    // running.
    TDBVarProgress::EndBusy();
    if (r.ok)
        TMVarsMsg::ShowInfo(EditionExportMessage(r.written));
    else
        TMVarsMsg::ShowError(r.failure);
}

}  // namespace admin
