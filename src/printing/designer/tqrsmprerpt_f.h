#pragma once
// The designer's preview ("报表预览"): the prepared pages of a printed template, shown at the page
// width, printed by range after a question, exported as "自定义报表(<business date>)".

#include "printing/preview/tpreview_f.h"

namespace printing {

class TQRSMPreRpt_F : public TPreview_F {
    Q_OBJECT
public:
    explicit TQRSMPreRpt_F(QWidget* parent = nullptr);
};

// The pages in a designer preview, status panel 3 "  " + text; returns when the window is closed.
void ShowDesignerPreview(const TPreparedPages& pages, const QString& reportName, const QString& text);

} // namespace printing
