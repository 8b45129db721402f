/*
 * Runs the report editor window: it builds the button bars, the drawing surface and the property
 * panel around one shared document, and turns button clicks into calls on them. Inserting takes
 * two steps: a tool button arms the surface, and once the surface has added the item, the editor
 * gives it its starting values. Selection changes travel from the document to the delete button
 * and the panel. The document's modified mark decides whether the new, open and close commands ask
 * to save first.
 */
#include "printing/designer/tqrsmeditor_f.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/msghost.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "printing/designer/designgeometry.h"
#include "printing/designer/designsurface.h"
#include "printing/designer/firstlayout.h"
#include "printing/designer/qrsmproperty.h"
#include "printing/designer/tqrlabel2.h"
#include "printing/designer/tqrsmpageset_f.h"
#include "printing/designer/tsmreport.h"

namespace printing {

using namespace designer;

namespace {

const QString kAskSaveOpen = QStringLiteral("当前打开的报表已经改动，是否保存?");
const QString kAskSaveClose = QStringLiteral("当前报表已经改动，是否保存?");

// A busy cursor for the life of a command.
struct BusyCursor {
    // Override cursors form a stack, so each object takes back the one it set, also on an early
    // return.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// "刷新" on one layout: items and bands visible, sizes at least 5, places inside the band.
void clampIntoBands(TReportDef& def)
{
    const double width = BandWidthPx(def);
    for (TReportBand& band : def.Bands) {
        if (band.Height <= 0)
            band.Height = 5;
        for (TReportItem& it : band.Items) {
            it.Visible = true;
            if (it.Width <= 0)
                it.Width = 5;
            if (it.Height <= 0)
                it.Height = 5;
            if (it.Left < 0)
                it.Left = 0;
            if (it.Top < 0)
                it.Top = 0;
            const bool line = it.Kind == ItemKind::Shape;
            // Only the left edge is tested; an item that starts inside and runs out on the right
            // is not moved. With a width of 700 the limit is 697: a text 100 wide that starts at
            // 750 moves to 597, a shape of the same size to 697 - 50 = 647.
            const double limitX = width - 3;
            if (limitX < it.Left)
                it.Left = line ? limitX - RoundEven(it.Width / 2) : limitX - it.Width;
            // Uses the band height as corrected above. In a band 40 high the limit is 36, so a
            // text 17 high at 50 moves to 19 and a shape to 36.
            const double limitY = band.Height - 4;
            if (limitY < it.Top)
                it.Top = line ? limitY : limitY - it.Height;
        }
    }
}

} // namespace

// The document is created first, because the surface and the panel are both built on it. Report
// may be null, and the template commands test for that.
TQRSMEditor_F::TQRSMEditor_F(TSMReport* report, QWidget* parent)
    : QDialog(parent), Report(report), m_doc(new DesignDoc(this))
{
    setObjectName(QStringLiteral("QRSMEditor_F"));
    setWindowTitle(QStringLiteral("报表编辑器"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(900, 640);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pTopBtn"));
    // The layout installs itself on the widget; addButton adds to the bar's layout, so it must
    // exist before the first button.
    new QHBoxLayout(top);
    addButton(top, "BtnNew", QStringLiteral("新建&A"), QStringLiteral("新建报表模板"), &TQRSMEditor_F::BtnNewClick);
    addButton(top, "BtnSave", QStringLiteral("保存&S"), QStringLiteral("保存或另存模板文件"),
              [](TQRSMEditor_F* w) { w->BtnSaveClick(); });
    addButton(top, "BtnOpen", QStringLiteral("打开&O"), QStringLiteral("打开现有报表模板"), &TQRSMEditor_F::BtnOpenClick);
    addButton(top, "btnExit", QStringLiteral("返回&X"), {}, &TQRSMEditor_F::btnExitClick);
    addButton(top, "BtnPrint", QStringLiteral("预览/打印"), {}, &TQRSMEditor_F::BtnPrintClick);
    addButton(top, "BtnFullPage", QStringLiteral("全页"), {}, &TQRSMEditor_F::BtnFullPageClick);
    addButton(top, "BtnFitToWin", QStringLiteral("默认宽度"), {}, &TQRSMEditor_F::BtnFitToWinClick);
    addButton(top, "BtnFitToWidth", QStringLiteral("最佳宽度"), {}, &TQRSMEditor_F::BtnFitToWidthClick);
    addButton(top, "btnSaveAs", QStringLiteral("另存为&L"), QStringLiteral("保存或另存模板文件"),
              [](TQRSMEditor_F* w) { w->btnSaveAsClick(); });
    static_cast<QHBoxLayout*>(top->layout())->addStretch();
    box->addWidget(top);

    m_secondBar = new QWidget(this);
    m_secondBar->setObjectName(QStringLiteral("pSecondBtn"));
    auto* second = new QVBoxLayout(m_secondBar);
    second->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QWidget(m_secondBar);
    auto* toolRow = new QHBoxLayout(tools);
    auto* status = new QWidget(tools);
    status->setObjectName(QStringLiteral("pStatus"));
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(2, 0, 2, 0);
    m_ctrType = new QLabel(QStringLiteral("控件类型"), status);
    m_ctrType->setObjectName(QStringLiteral("lCtrType"));
    m_ctrType->hide();
    m_toolCaption = new QLabel(status);
    m_toolCaption->setObjectName(QStringLiteral("lToolCaption"));
    m_toolCaption->setMinimumWidth(60);
    statusRow->addWidget(m_ctrType);
    statusRow->addWidget(m_toolCaption);
    toolRow->addWidget(status);
    addButton(tools, "BtnLabel", QStringLiteral("标签"), QStringLiteral("加入文字标签"), &TQRSMEditor_F::BtnLabelClick);
    addButton(tools, "BtnText", QStringLiteral("字段"), QStringLiteral("加入数据字段内容"), &TQRSMEditor_F::BtnTextClick);
    addButton(tools, "BtnShape", QStringLiteral("表格线"), QStringLiteral("加入表格线"), &TQRSMEditor_F::BtnShapeClick);
    addButton(tools, "BtnLabel2", QStringLiteral("艺术字"), QStringLiteral("加入艺术字"), &TQRSMEditor_F::BtnLabel2Click);
    addButton(tools, "BtnSys", QStringLiteral("系统字段"), QStringLiteral("设置日期或页码等"), &TQRSMEditor_F::BtnSysClick);
    addButton(tools, "BtnImage", QStringLiteral("图片"), QStringLiteral("加入图片或照片"), &TQRSMEditor_F::BtnImageClick);
    addButton(tools, "BtnDBImage", QStringLiteral("图像字段"), QStringLiteral("显示图像字段"),
              &TQRSMEditor_F::BtnDBImageClick);
    addButton(tools, "btnSum", QStringLiteral("求和"), QStringLiteral("加入合计值"), &TQRSMEditor_F::btnSumClick);
    m_del = addButton(tools, "BtnDel", QStringLiteral("删除"), QStringLiteral("删除选中的控件"), &TQRSMEditor_F::BtnDelClick);
    addButton(tools, "BtnCopy", QStringLiteral("拷贝"), {}, &TQRSMEditor_F::BtnCopyClick);
    addButton(tools, "BtnPaste", QStringLiteral("粘贴"), {}, &TQRSMEditor_F::BtnPasteClick);
    addButton(tools, "BtnBringUp", QStringLiteral("上层"), {}, &TQRSMEditor_F::BtnBringUpClick);
    addButton(tools, "BtnSendBack", QStringLiteral("下层"), QStringLiteral("将控件送至最下层"),
              &TQRSMEditor_F::BtnSendBackClick);
    addButton(tools, "btnUnSelect", QStringLiteral("不选择"), QStringLiteral("取消当前选择的控件"),
              &TQRSMEditor_F::btnUnSelectClick);
    addButton(tools, "btnAllView", QStringLiteral("刷新"), QStringLiteral("刷新所有报表控件，使之可见"),
              &TQRSMEditor_F::btnAllViewClick);
    addButton(tools, "BtnOrientLand", QStringLiteral("横向"), {}, &TQRSMEditor_F::BtnOrientLandClick);
    addButton(tools, "BtnOrientPost", QStringLiteral("纵向"), {}, &TQRSMEditor_F::BtnOrientPostClick);
    addButton(tools, "BtnSet", QStringLiteral("页面设置"), {}, &TQRSMEditor_F::BtnSetClick);
    toolRow->addStretch();
    second->addWidget(tools);
    auto* help = new QLabel(QStringLiteral("添加控件步骤：1.单击控件(如：标签) 2.单击想放置的报表区域(如：表头) "
                                           "3.修改控件属性(如：标题)"),
                            m_secondBar);
    help->setObjectName(QStringLiteral("lHelp"));
    help->setStyleSheet(QStringLiteral("color: red"));
    second->addWidget(help);
    // Stays hidden until LoadLayout or NewTemplate has put a layout into the document.
    m_secondBar->hide();
    box->addWidget(m_secondBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent: setWidget hands it to the scroll area, which then owns it.
    m_surface = new DesignSurface(*m_doc);
    m_scroll->setWidget(m_surface);
    box->addWidget(m_scroll, 1);

    m_property = new TQRSMProperty(*m_doc, this);
    // The panel can switch the delete button itself, so m_del has to be created before this point.
    m_property->OnDeleteEnabled = [this](bool on) { m_del->setEnabled(on); };
    m_property->HideTabs();
    box->addWidget(m_property);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("Panel0"));
    bar->addWidget(m_status, 1);
    box->addWidget(bar);

    // The callback receives the item by reference and sets its starting values; the signal below
    // only clears the tool caption after the insertion.
    m_surface->OnItemAdded = [this](TReportItem& item, const TReportBand& band) { EditorAddedControl(item, band); };
    connect(m_surface, &DesignSurface::itemAdded, this, [this] { showTool({}); });
    connect(m_doc, &DesignDoc::selectionChanged, this, &TQRSMEditor_F::EditorSelectControl);
    m_del->setEnabled(false);
    TMVarsForms::SetupFormLook(this);
}

TQRSMEditor_F::~TQRSMEditor_F() = default;

QToolButton* TQRSMEditor_F::addButton(QWidget* bar, const char* name, const QString& caption, const QString& hint,
                                      std::function<void(TQRSMEditor_F*)> handler)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click on a button leaves the keyboard focus where it was, for example on the surface.
    b->setFocusPolicy(Qt::NoFocus);
    bar->layout()->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { handler(this); });
    return b;
}

void TQRSMEditor_F::SetDataSet(const TDataRows& data) { m_data = data; }

// The old panel page and layout go first, and the panel gets the current data before the new
// layout arrives, so SetDataSet has to be called before this.
void TQRSMEditor_F::LoadLayout(const TReportDef& layout)
{
    m_property->HideTabs();
    m_doc->Clear();
    m_property->SetFields(m_data);
    m_doc->SetLayout(layout, true);
    resetView();
    if (Report)
        setWindowTitle(QStringLiteral("报表 - ") + Report->FileName);
    showLayoutTools(true);
    m_del->setEnabled(false);
}

void TQRSMEditor_F::RunModalMaximised()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    FormRegistry::runModal(this);
}

QString TQRSMEditor_F::StatusText() const { return m_status->text(); }

QString TQRSMEditor_F::ToolCaption() const { return m_toolCaption->text(); }

void TQRSMEditor_F::SetStatusText(const QString& text) { m_status->setText(text); }

void TQRSMEditor_F::showLayoutTools(bool shown) { m_secondBar->setVisible(shown); }

void TQRSMEditor_F::activate(bool clearMark)
{
    // Key strokes go to the surface from here on. clearMark is for layouts just created or opened;
    // callers that must keep the mark of unsaved changes pass false.
    m_surface->setFocus();
    if (clearMark)
        m_doc->SetModified(false);
}

void TQRSMEditor_F::showTool(const QString& caption)
{
    m_toolCaption->setText(caption);
    m_ctrType->setVisible(!caption.isEmpty());
}

// ---- templates --------------------------------------------------------------------------------

bool TQRSMEditor_F::askSave(const QString& question)
{
    // True tells the caller that it may replace or close the layout: it was unmodified, has been
    // saved, or the user chose not to save. Cancel, or a save that failed, gives false.
    if (!m_doc->Modified())
        return true;
    switch (TMVarsMsg::AskYesNoCancel(question)) {
    case IDYES: return BtnSaveClick();  // a failed save keeps the layout on the screen
    case IDNO: return true;
    default: return false;
    }
}

void TQRSMEditor_F::BtnNewClick()
{
    if (!askSave(kAskSaveOpen))
        return;
    NewTemplate();
    // Clears the mark, so a new layout left as it is can be closed without a question.
    activate(true);
    m_del->setEnabled(false);
}

void TQRSMEditor_F::NewTemplate()
{
    m_property->HideTabs();
    showLayoutTools(false);
    SetStatusText(QStringLiteral("新建报表"));
    // A name with no file behind it yet becomes the target of the next plain save, which then
    // writes there instead of going through TemplateSaveAs.
    if (!QFile::exists(SMStruct.FileName)) {
        SMStruct.SaveInPlace = true;
        SetStatusText(QStringLiteral("新建报表：") + SMStruct.FileName);
    }
    // The old layout goes before the field chooser opens. Cancelling the chooser therefore leaves
    // an empty editor with the layout tools hidden.
    m_doc->Clear();
    showTool({});
    m_surface->Disarm();
    TQRSMdata_F chooser(this);
    chooser.SetDataSet(m_data);
    if (FormRegistry::runModal(&chooser) != QDialog::Accepted)
        return;
    BusyCursor busy;
    TReportDef def = NewReportDef();
    m_property->SetFields(m_data);
    BuildFirstLayout(def, m_data, chooser.ChosenFields, SMStruct.Kind, SMStruct.Title);
    m_doc->SetLayout(def, false);
    resetView();
    showLayoutTools(true);
}

bool TQRSMEditor_F::save(bool asNew)
{
    if (!m_doc->HasLayout()) {
        TMVarsMsg::ShowInfo(QStringLiteral("当前没有要保存的报表模板！"));
        return false;
    }
    bool saved = false;
    {
        BusyCursor busy;
        // Writes to the known name only for a plain save with SaveInPlace set; other saves go
        // through TemplateSaveAs. Without a Report, saved stays false.
        if (Report)
            saved = SMStruct.SaveInPlace && !asNew ? Report->TemplateSave(m_doc->Def(), SMStruct.FileName)
                                                   : Report->TemplateSaveAs(m_doc->Def());
    }
    // A failed save keeps the mark, so closing still asks.
    if (saved)
        m_doc->SetModified(false);
    SetStatusText(QStringLiteral("编辑报表 - ") + SMStruct.FileName);
    m_del->setEnabled(false);
    return saved;
}

bool TQRSMEditor_F::BtnSaveClick() { return save(false); }

bool TQRSMEditor_F::btnSaveAsClick() { return save(true); }

void TQRSMEditor_F::BtnOpenClick()
{
    if (!askSave(kAskSaveOpen) || !Report)
        return;
    // Without a layout from the call, the present one stays in the editor together with its mark.
    if (std::optional<TReportDef> layout = Report->TemplateOpenForEdit()) {
        m_doc->Clear();
        activate(true);
        LoadLayout(*layout);
    }
    // LoadLayout has set the title to 报表 - and the file name, so after an opened template the
    // status reads 编辑报表 - and that name.
    SetStatusText(QStringLiteral("编辑") + windowTitle());
    SMStruct.FileName = Report->FileName;
    m_del->setEnabled(false);
}

void TQRSMEditor_F::BtnPrintClick()
{
    if (!m_doc->HasLayout()) {
        TMVarsMsg::ShowInfo(QStringLiteral("当前没有要预览的报表!"));
        return;
    }
    // Makes the save below write to SMStruct.FileName, the same file that TemplatePrint is given.
    SMStruct.SaveInPlace = true;
    // The preview shows the saved file: a save that failed would show an older layout.
    if (BtnSaveClick() && Report)
        Report->TemplatePrint(m_data, SMStruct.FileName);
}

void TQRSMEditor_F::btnExitClick() { close(); }

// When askSave refuses, this returns before QDialog::reject(), which keeps the window open with
// its layout.
void TQRSMEditor_F::reject()
{
    // Escape, the close button and "返回&X" all end here (QDialog's close goes through reject).
    if (!askSave(kAskSaveClose))
        return;
    m_doc->Clear();
    QDialog::reject();
}

void TQRSMEditor_F::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_Z && !(event->modifiers() & Qt::ShiftModifier)) {
        m_doc->UndoStack()->undo();
        return;
    }
    // Ctrl+Y and Ctrl+Shift+Z both redo, which is why the undo test above excludes Shift.
    if (ctrl && (event->key() == Qt::Key_Y || (event->key() == Qt::Key_Z && (event->modifiers() & Qt::ShiftModifier)))) {
        m_doc->UndoStack()->redo();
        return;
    }
    // Other keys keep their usual dialog meaning, Escape included.
    QDialog::keyPressEvent(event);
}

// ---- items ------------------------------------------------------------------------------------

void TQRSMEditor_F::arm(ItemKind kind, const QString& caption)
{
    if (!m_doc->HasLayout())
        return;
    // The selection is dropped first, so the panel and the delete button do not stay on an old
    // item while an insertion is pending.
    m_doc->UnselectAll();
    m_surface->ArmInsert(kind);
    showTool(caption);
}

void TQRSMEditor_F::BtnLabelClick() { arm(ItemKind::Label, QStringLiteral("标签")); }
void TQRSMEditor_F::BtnTextClick() { arm(ItemKind::DBText, QStringLiteral("字段")); }
void TQRSMEditor_F::BtnShapeClick() { arm(ItemKind::Shape, QStringLiteral("表格线")); }
void TQRSMEditor_F::BtnLabel2Click() { arm(ItemKind::WordArt, QStringLiteral("艺术字")); }
void TQRSMEditor_F::BtnImageClick() { arm(ItemKind::Image, QStringLiteral("图片")); }
void TQRSMEditor_F::BtnDBImageClick() { arm(ItemKind::DBImage, QStringLiteral("图像字段")); }
void TQRSMEditor_F::btnSumClick() { arm(ItemKind::Expr, QStringLiteral("求和")); }

void TQRSMEditor_F::BtnSysClick()
{
    if (!m_doc->HasLayout())
        return;
    // The surface takes the focus; the layout keeps its modified mark (items inserted before
    // still ask to be saved).
    activate(false);
    // Unlike arm, this command leaves the selection as it is.
    m_surface->ArmInsert(ItemKind::SysData);
    showTool(QStringLiteral("系统字段"));
}

void TQRSMEditor_F::EditorAddedControl(TReportItem& item, const TReportBand& band)
{
    switch (item.Kind) {
    case ItemKind::WordArt: {
        item.Text = QStringLiteral("请输入艺术字标题");
        item.Width = 120;
        item.Font.Color = Qt::black;
        TQRLabel2 art(item);
        // Auto-size goes first, because switching it on clears auto-fit. The second call then
        // widens the item, so the width must be set already: with an aspect factor of 950, 120
        // becomes 126. Both flags can end up on, and Paint then lets auto-fit decide.
        art.SetAutoSize(true);
        art.SetAutoFit(true);
        break;
    }
    case ItemKind::Label: {
        item.Text = QStringLiteral("请输入标签标题");
        item.Width = 120;
        item.OwnFont = false;
        item.Font.Color = Qt::black;
        item.AutoSize = true;
        // Measured last, once the text and the font choice are in the item; the result replaces
        // the width of 120.
        const QSizeF size = AutoSizeOf(m_doc->Def(), band, item);
        item.Width = size.width();
        item.Height = size.height();
        break;
    }
    case ItemKind::Image: item.Frame.Width = 1; break;
    case ItemKind::DBText:
        item.OwnFont = false;
        // A placeholder instead of a field from the data: the field tab does not find it in its
        // list and shows no choice until the user picks one.
        item.Field = QStringLiteral("请选择字段名称");
        item.Text = item.Field;
        break;
    case ItemKind::Expr:
        item.OwnFont = false;
        item.Alignment = Qt::AlignRight;
        item.Text = QStringLiteral("请选择求和字段");
        break;
    case ItemKind::SysData:
        item.SysData = SysDataKind::Date;
        // buildSysTab compares with this exact text to remove it when a kind is chosen. The two
        // strings must stay the same, or the placeholder would be printed in front of the value.
        item.Text = QStringLiteral("请选择系统类型");
        break;
    case ItemKind::Shape: item.PenWidth = 1; break;
    default: break;
    }
}

void TQRSMEditor_F::EditorSelectControl()
{
    // The panel may narrow this (it enables "删除" as the selection asks).
    m_del->setEnabled(!m_doc->Selection().isEmpty());
    m_property->EditorSelectControl();
}

void TQRSMEditor_F::BtnDelClick()
{
    if (!m_doc->HasLayout()) {
        TMVarsMsg::ShowInfo(QStringLiteral("当前没有要删除的项目!"));
        return;
    }
    if (messageHost()->messageBox(MsgKind::AskWarning, QStringLiteral("询问"), QStringLiteral("确实要删除当前所选项目吗？"))
        != IDYES)
        return;
    // Cut reports whether it removed anything. If so, the panel is hidden, as the item it showed
    // is gone; otherwise the user is asked to select something.
    if (m_doc->Cut(QStringLiteral("删除")))
        m_property->HideTabs();
    else
        TMVarsMsg::ShowInfo(QStringLiteral("请选择要要删除的项目!"));
}

void TQRSMEditor_F::BtnCopyClick() { m_doc->Copy(); }

void TQRSMEditor_F::BtnPasteClick() { m_doc->Paste(QStringLiteral("粘贴")); }

void TQRSMEditor_F::BtnBringUpClick()
{
    // With several items selected, only the first is moved.
    if (m_doc->HasLayout() && !m_doc->Selection().isEmpty())
        m_doc->BringToFront(m_doc->Selection().first());
}

void TQRSMEditor_F::BtnSendBackClick()
{
    if (m_doc->HasLayout() && !m_doc->Selection().isEmpty())
        m_doc->SendToBack(m_doc->Selection().first());
}

void TQRSMEditor_F::btnUnSelectClick()
{
    m_doc->UnselectAll();
    // Also gives up an insertion that is still waiting for its place on the surface.
    m_surface->Disarm();
    showTool({});
}

void TQRSMEditor_F::btnAllViewClick()
{
    if (!m_doc->HasLayout())
        return;
    // The work is done on a copy and compared, so a layout that already fits is not recorded as
    // changed.
    TReportDef def = m_doc->Def();
    clampIntoBands(def);
    if (def == m_doc->Def())
        return;
    m_doc->Change(QStringLiteral("刷新"), [&def](TReportDef& d) { d = def; });
}

// ---- view and page ----------------------------------------------------------------------------

void TQRSMEditor_F::resetView()
{
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    m_surface->SetZoom(100);
}

void TQRSMEditor_F::BtnFitToWinClick()
{
    if (!m_doc->HasLayout())
        return;
    // Painting is held back so that scrolling and zooming show as one step.
    setUpdatesEnabled(false);
    resetView();
    setUpdatesEnabled(true);
}

void TQRSMEditor_F::BtnFullPageClick()
{
    if (!m_doc->HasLayout())
        return;
    BtnFitToWinClick();
    const QSizeF page = PageSizePx(m_doc->Def());
    const QSize window = m_scroll->viewport()->size();
    // The smaller factor makes both sides fit, and 95 instead of 100 leaves a margin. A 900 by 600
    // view and a page of 800 by 1100 give 107 and 52, so the zoom is 52.
    m_surface->SetZoom(std::min(RoundEven(window.width() * 95.0 / page.width()),
                                RoundEven(window.height() * 95.0 / page.height())));
}

void TQRSMEditor_F::BtnFitToWidthClick()
{
    if (!m_doc->HasLayout())
        return;
    BtnFitToWinClick();
    const QSizeF page = PageSizePx(m_doc->Def());
    // Only the width counts, so a long page may still need scrolling: a view 900 wide and a page
    // 800 wide give 107.
    m_surface->SetZoom(RoundEven(m_scroll->viewport()->width() * 95.0 / page.width()));
}

void TQRSMEditor_F::setLandscape(bool landscape, const QString& text)
{
    if (!m_doc->HasLayout() || m_doc->Def().Page.Landscape == landscape)
        return;
    m_doc->Change(text, [landscape](TReportDef& def) {
        def.Page.Landscape = landscape;
        // The page as it prints: landscape has the long side across.
        const double lo = std::min(def.Page.WidthMm, def.Page.LengthMm);
        // Sorting the two sides makes the result independent of how they were stored: 210 by 297
        // becomes 297 by 210 for landscape, and a page already stored with the long side across is
        // not turned the wrong way.
        const double hi = std::max(def.Page.WidthMm, def.Page.LengthMm);
        def.Page.WidthMm = landscape ? hi : lo;
        def.Page.LengthMm = landscape ? lo : hi;
    });
}

void TQRSMEditor_F::BtnOrientPostClick() { setLandscape(false, QStringLiteral("纵向")); }

void TQRSMEditor_F::BtnOrientLandClick() { setLandscape(true, QStringLiteral("横向")); }

void TQRSMEditor_F::BtnSetClick()
{
    if (!m_doc->HasLayout())
        return;
    m_doc->UnselectAll();
    {
        TQRSMPageSet_F dialog(this);
        dialog.SetReport(m_doc);
        FormRegistry::runModal(&dialog);
    }
    // What the dialog applied is a change of the layout: the mark stays.
    activate(false);
}

} // namespace printing
