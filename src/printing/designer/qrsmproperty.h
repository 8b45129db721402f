#pragma once
// The designer's property panel (pProperty with the tab control PageControl1): one tab for the kind
// of the one selected item or band, filled from it; every edit is applied at once as a step of the
// layout's undo history (DesignDoc::Change).

#include <QWidget>
#include <functional>

#include "printing/designer/designdoc.h"
#include "printing/engine/report.h"

class QTabWidget;

namespace printing::designer {

class TQRSMProperty : public QWidget {
    Q_OBJECT
public:
    TQRSMProperty(DesignDoc& doc, QWidget* parent = nullptr);
    ~TQRSMProperty() override;

    // The field lists: every field of the rows by its name (the captions the query was built with);
    // the sum list only the numeric ones.
    void SetFields(const TDataRows& data);
    // Fills the tab of the one selected item or band; nothing when not exactly one is selected.
    void EditorSelectControl();
    // Hides every tab (new, open, load, delete).
    void HideTabs();
    // "删除" enabled or not, as a selection asks.
    std::function<void(bool)> OnDeleteEnabled;

    QTabWidget* PageControl1 = nullptr;

private:
    DesignDoc& m_doc;
};

} // namespace printing::designer
