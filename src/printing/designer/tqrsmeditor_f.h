#pragma once
// The report designer ("报表编辑器"): the design surface over the layout of a template, its tool
// bars, the property panel at the bottom, and the commands that make, open, save and preview
// templates through the template component that opened it.

#include <QDialog>

#include "printing/designer/designdoc.h"
#include "printing/engine/report.h"

namespace printing {

class TSMReport;

class TQRSMEditor_F : public QDialog {
    Q_OBJECT
public:
    explicit TQRSMEditor_F(TSMReport* report, QWidget* parent = nullptr);
    ~TQRSMEditor_F() override;

    // The rows the designer's field lists and previews come from.
    void SetDataSet(const TDataRows& data);
    // A template read by the component: the surface cleared, the field lists refilled, the layout
    // loaded (it counts as modified), the caption "报表 - " + the file, the second tool bar shown.
    void LoadLayout(const TReportDef& layout);
    // Shown maximised and modal; returns when closed.
    void RunModalMaximised();
    // "刷新": every band and item made visible and kept inside its container.
    void btnAllViewClick();

    designer::DesignDoc* Doc() const { return m_doc; }
    TSMReport* Report = nullptr;

private:
    designer::DesignDoc* m_doc = nullptr;
    TDataRows m_data;
};

} // namespace printing
