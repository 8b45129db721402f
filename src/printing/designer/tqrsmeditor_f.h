#pragma once
// The report designer ("报表编辑器"): the design surface over the layout of a template, its tool
// bars, the property panel at the bottom, and the commands that make, open, save and preview
// templates through the template component that opened it.

#include <QDialog>
#include <functional>

#include "printing/designer/designdoc.h"
#include "printing/engine/report.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace printing {

class TSMReport;

namespace designer {
class DesignSurface;
class TQRSMProperty;
} // namespace designer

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

    // The commands of the tool bars.
    void BtnNewClick();
    // "保存&S" / "另存为&L": true when the template was written.
    bool BtnSaveClick();
    bool btnSaveAsClick();
    void BtnOpenClick();
    void BtnPrintClick();
    void btnExitClick();
    void BtnLabelClick();
    void BtnTextClick();
    void BtnShapeClick();
    void BtnLabel2Click();
    void BtnSysClick();
    void BtnImageClick();
    void BtnDBImageClick();
    void btnSumClick();
    void BtnDelClick();
    void BtnCopyClick();
    void BtnPasteClick();
    void BtnBringUpClick();
    void BtnSendBackClick();
    void btnUnSelectClick();
    void BtnFitToWinClick();
    void BtnFullPageClick();
    void BtnFitToWidthClick();
    void BtnOrientPostClick();
    void BtnOrientLandClick();
    void BtnSetClick();

    // A new template: the field chooser, then the first layout of the chosen fields.
    void NewTemplate();
    // The first properties of an item placed on the surface, by its kind.
    void EditorAddedControl(TReportItem& item, const TReportBand& band);
    // The property panel follows the selection.
    void EditorSelectControl();

    designer::DesignSurface* Surface() const { return m_surface; }
    designer::TQRSMProperty* Property() const { return m_property; }
    QScrollArea* Scroll() const { return m_scroll; }
    // Status panel 0, and the armed tool's caption (empty when none).
    QString StatusText() const;
    void SetStatusText(const QString& text);
    QString ToolCaption() const;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* addButton(QWidget* bar, const char* name, const QString& caption, const QString& hint,
                           std::function<void(TQRSMEditor_F*)> handler);
    bool save(bool asNew);
    // True when the layout may be left: not modified, or saved or given up on the question.
    bool askSave(const QString& question);
    void arm(ItemKind kind, const QString& caption);
    void showTool(const QString& caption);
    // The surface takes the focus; clearMark: it counts as not modified.
    void activate(bool clearMark);
    void resetView();
    void setLandscape(bool landscape, const QString& text);
    void showLayoutTools(bool shown);

    designer::DesignDoc* m_doc = nullptr;
    TDataRows m_data;
    designer::DesignSurface* m_surface = nullptr;
    designer::TQRSMProperty* m_property = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_secondBar = nullptr;
    QLabel* m_ctrType = nullptr;
    QLabel* m_toolCaption = nullptr;
    QLabel* m_status = nullptr;
    QToolButton* m_del = nullptr;
};

} // namespace printing
