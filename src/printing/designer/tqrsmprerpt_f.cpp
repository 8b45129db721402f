/*
 * Dresses a preview window with the designer's captions and messages and hides one button, then
 * opens it on prepared pages and deletes it after the modal run, all within one call.
 */
#include "printing/designer/tqrsmprerpt_f.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "core/formregistry.h"

namespace printing {

TQRSMPreRpt_F::TQRSMPreRpt_F(QWidget* parent) : TPreview_F(parent)
{
    setObjectName(QStringLiteral("QRSMPreRpt_F"));
    ExportName = QStringLiteral("自定义报表");
    PrintQuestion = QStringLiteral("确实要打印吗？");
    PrintedMessage = QStringLiteral("打印数据输出完毕，请准备好纸张以进行打印！");
    OpenAtPageWidth = true;
    // No page file is opened here.
    SpeedButtonF2->setVisible(false);
    ButtonExit->setText(QStringLiteral("关闭&X"));
    ButtonExit->setToolTip(QStringLiteral("ESC 关闭"));
}

void ShowDesignerPreview(const TPreparedPages& pages, const QString& reportName, const QString& text)
{
    // The modal loop can outlast the window if its owner goes first; the guarded pointer then
    // turns null and the final delete does nothing.
    QPointer<TQRSMPreRpt_F> w = new TQRSMPreRpt_F(FormRegistry::ownerWindow());
    TPreviewRequest request;
    request.Caption = QStringLiteral("报表预览");
    w->Open(pages, reportName, request);
    w->SetStatusText(3, QStringLiteral("  ") + text);
    FormRegistry::runModal(w);
    delete w.data();
}

} // namespace printing
