#pragma once
// "报表设置": the page and band settings of the layout in the designer. Apply writes every box as
// one step of the layout's history, or nothing when a box holds no number.

#include <QDialog>

#include "printing/designer/designdoc.h"

namespace printing::designer {

class TQRSMPageSet_F : public QDialog {
    Q_OBJECT
public:
    explicit TQRSMPageSet_F(QWidget* parent = nullptr);
    ~TQRSMPageSet_F() override;
    // Remembers the layout and fills the boxes from it.
    void SetReport(DesignDoc* doc);
    void LoadFromReport();
    // False (the box named, nothing kept) when a box is no number.
    bool ApplyToReport();

private:
    DesignDoc* m_doc = nullptr;
};

} // namespace printing::designer
