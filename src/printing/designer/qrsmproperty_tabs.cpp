// The eight tabs of the property panel, each a declaration of its controls on the shared rows
// (font row, position boxes, colour buttons, alignment list) plus what is its own.
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "core/formregistry.h"
#include "core/msghost.h"
#include "printing/designer/qrsmproperty.h"
#include "printing/designer/tqrlabel2.h"

namespace printing::designer {

// Builds the two rows that the label, field, system and sum tabs share. Controls a tab adds before
// the call stand ahead of these rows; one added afterwards, like the height box of the field tab,
// follows the alignment list.
void TQRSMProperty::textRows(Tab tab, const FontRowNames& font, const PlaceRowNames& place)
{
    row(tab);
    fontRow(tab, font);
    fillButton(tab, place.fill, place.fillSwatch);
    row(tab);
    positionBoxes(tab, place.left, place.top);
    alignmentList(tab, place.alignment);
}

void TQRSMProperty::buildLabelTab()
{
    const Tab t = tsLabel;
    page(t, QStringLiteral("tsLabel"), QStringLiteral(" 标签属性 "));
    captionBox(t, "wCaption", QStringLiteral("标题"));
    // The null in the second list is the name of the fill swatch: this tab has a fill button but
    // no swatch beside it. Both lists are matched by position, so a dropped entry shifts the names
    // behind it.
    textRows(t,
             {"wFontName", "wLabelSize", "wLabelFontBold", "wLabelFontItalic", "wLabelFontUnderLine", "wLabelFontColor",
              "wLabelFontColorShp"},
             {"btnLabelFill", nullptr, "eLabelLeft", "eLabelTop", "eLabelAlignment"});
}

void TQRSMProperty::buildFieldTab()
{
    const Tab t = tsField;
    page(t, QStringLiteral("tsField"), QStringLiteral(" 字段属性 "));
    // The entries are the fields' display names, which are their names here (the captions the
    // query was built with); the item keeps the name and shows the entry on the surface.
    m_fieldList = combo(t, "wTextField", {}, QStringLiteral("字段"));
    // textActivated comes only from a choice by the user. The setCurrentIndex in the fill handler
    // below does not raise it, so showing an item is not taken for an edit.
    connect(m_fieldList, &QComboBox::textActivated, this, [this](const QString& entry) {
        editItem(tsField, QStringLiteral("字段"), [&](TReportItem& i) {
            i.Field = entry;
            i.Text = entry;
        });
    });
    onFill(t, [this] {
        // findText gives -1 for a field that is not in the list, such as the placeholder name of a
        // newly inserted field, and the combo box then shows no choice.
        if (const TReportItem* i = item(tsField))
            m_fieldList->setCurrentIndex(m_fieldList->findText(i->Field));
    });
    textRows(t,
             {"wTextFont", "wTextSize", "wTextFontBold", "wTextFontItalic", "wTextFontUnderLine", "wTextFontColor",
              "wTextColor"},
             {"BtnTextFull", "wTextFull", "eFieldLeft", "eFieldTop", "eFieldAlignment"});
    itemSpin(t, "wTextHeight", QStringLiteral("字高"), 0, 100, [](const TReportItem& i) { return qRound(i.Height); },
             [](TReportItem& i, int v) { i.Height = v; });
}

void TQRSMProperty::buildSysTab()
{
    const Tab t = tsSys;
    page(t, QStringLiteral("tsSys"), QStringLiteral(" 日期/页码属性 "));
    QComboBox* kinds = combo(t, "wSysField", SysDataCaptions(), QStringLiteral("类型"));
    // The position in the list is stored as the kind, so the captions must stand in the order of
    // the SysDataKind values; the fill handler casts the other way and relies on the same order.
    connect(kinds, &QComboBox::activated, this, [this](int index) {
        editItem(tsSys, QStringLiteral("类型"), [index](TReportItem& i) {
            i.SysData = SysDataKind(index);
            // A system field prints its Text in front of its value: the new field's placeholder
            // goes once a kind is chosen, a prefix of the user's stays.
            if (i.Text == QStringLiteral("请选择系统类型"))
                i.Text.clear();
        });
    });
    onFill(t, [this, kinds] {
        if (const TReportItem* i = item(tsSys))
            kinds->setCurrentIndex(int(i->SysData));
    });
    textRows(t, {"wSysFont", "wSysSize", "wSysFontBold", "wSysFontItalic", "wSysFontUnderLine", "wSysFontColor", "wSysColor"},
             {"BtnSysFull", "wSysFull", "eSysLeft", "eSysTop", "eSysAlignment"});
}

void TQRSMProperty::buildShapeTab()
{
    const Tab t = tsShape;
    page(t, QStringLiteral("tsShape"), QStringLiteral(" 表格线属性 "));
    QComboBox* style = combo(t, "eShpStyle", ShapeCaptions(), QStringLiteral("样式"));
    // As with the system kinds, list position and ShapeKind value are the same number, so the two
    // orders must agree.
    connect(style, &QComboBox::activated, this, [this](int index) {
        editItem(tsShape, QStringLiteral("样式"), [index](TReportItem& i) { i.Shape = ShapeKind(index); });
    });
    itemColourButton(t, "BtnShpFill", "eShpFill", QStringLiteral("填充"), [](const TReportItem& i) { return i.Brush; },
                     [](TReportItem& i, const QColor& c) { i.Brush = c; });
    // The lookup must come after itemColourButton has created the button and must use the same
    // object name: the fill handler below uses the pointer without a null test.
    auto* fill = findChild<QToolButton*>(QStringLiteral("BtnShpFill"));
    itemColourButton(t, "BtnShpPen", "eShpPen", QStringLiteral("线色"), [](const TReportItem& i) { return i.PenColor; },
                     [](TReportItem& i, const QColor& c) { i.PenColor = c; });
    itemSpin(t, "eShpPenWidth", QStringLiteral("线宽"), 0, 100, [](const TReportItem& i) { return i.PenWidth; },
             [](TReportItem& i, int v) { i.PenWidth = v; });
    onFill(t, [this, style, fill] {
        if (const TReportItem* i = item(tsShape)) {
            style->setCurrentIndex(int(i->Shape));
            // Only a rectangle and a circle have an inside to fill.
            fill->setEnabled(i->Shape == ShapeKind::Rectangle || i->Shape == ShapeKind::Circle);
        }
    });
    row(t);
    positionBoxes(t, "eShpX", "eShpY");
    // Both size boxes accept values down to -5. The editor's 刷新 command raises a width or height
    // of 0 or less to 5.
    itemSpin(t, "eShpWidth", QStringLiteral("宽度"), -5, 1000, [](const TReportItem& i) { return qRound(i.Width); },
             [](TReportItem& i, int v) { i.Width = v; });
    itemSpin(t, "eShpHeight", QStringLiteral("高度"), -5, 1000, [](const TReportItem& i) { return qRound(i.Height); },
             [](TReportItem& i, int v) { i.Height = v; });
}

namespace {
// The picture's own size, when it holds one.
QSize pictureSize(const TReportItem& item)
{
    QImage image;
    // Missing data and data that cannot be decoded both give the default QSize, whose isEmpty() is
    // true, so the caller needs one test for the two cases.
    return item.PictureData.isEmpty() || !image.loadFromData(item.PictureData) ? QSize() : image.size();
}
} // namespace

void TQRSMProperty::buildPictureTab()
{
    const Tab t = tsPicture;
    page(t, QStringLiteral("tsPicture"), QStringLiteral(" 图片属性 "));
    positionBoxes(t, "ePicX", "ePicY");
    itemSpin(t, "ePicWidth", QStringLiteral("宽度"), -5, 1000, [](const TReportItem& i) { return qRound(i.Width); },
             [](TReportItem& i, int v) { i.Width = v; });
    itemSpin(t, "ePicHeight", QStringLiteral("高度"), -5, 1000, [](const TReportItem& i) { return qRound(i.Height); },
             [](TReportItem& i, int v) { i.Height = v; });
    row(t);
    QToolButton* autoSize = toggle(t, "ePicAutoSize", QStringLiteral("原图大小"));
    autoSize->setToolTip(QStringLiteral("设定为原图文件大小"));
    // The button has already flipped when clicked arrives, so down is the new state and a refused
    // click has to be undone by hand.
    connect(autoSize, &QToolButton::clicked, this, [this, autoSize](bool down) {
        const TReportItem* i = item(tsPicture);
        const QSize size = i ? pictureSize(*i) : QSize();
        // Without a readable picture there is no size to take: the button goes back to what the
        // item says, or up when there is no item. setChecked does not emit clicked, so this
        // handler is not entered again.
        if (size.isEmpty()) {
            autoSize->setChecked(i && i->AutoSize);
            return;
        }
        editItem(tsPicture, QStringLiteral("原图大小"), [&](TReportItem& it) {
            // AutoSize and Stretch are kept opposite. For a 640 by 480 picture, pressing the
            // button sets the item to 640 by 480 without stretching; releasing it keeps that size
            // and turns stretching on.
            it.AutoSize = down;
            it.Stretch = !down;
            if (down) {
                it.Width = size.width();
                it.Height = size.height();
            }
        });
    });
    onFill(t, [this, autoSize] {
        if (const TReportItem* i = item(tsPicture))
            autoSize->setChecked(i->AutoSize);
    });
    connect(button(t, "BtnLoadPic", QStringLiteral("载入图片...")), &QToolButton::clicked, this,
            &TQRSMProperty::BtnLoadPicClick);
    combo(t, "ePicStyle", {QStringLiteral("一般图片")}, QStringLiteral("类型"));
}

// The item is changed only in the last step, so leaving early, by cancelling or through an
// unreadable file, keeps its present picture and size.
void TQRSMProperty::BtnLoadPicClick()
{
    if (!item(tsPicture))
        return;
    QFileDialog dlg(this, QString(), PictureFolder,
                    QStringLiteral("图片文件(*.BMP *.EMF *.ICO *.JPG *.TIF *.PSD *.PCX *.DCX *.EPS *.PCD)"));
    dlg.setObjectName(QStringLiteral("OpenPictureDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString file = dlg.selectedFiles().first();
    // Kept as the starting folder of the next dialog, even if this file then turns out to be
    // unreadable.
    PictureFolder = QFileInfo(file).absolutePath();
    QByteArray bytes;
    QSize size;
    if (!ReadPictureFile(file, bytes, size)) {
        messageHost()->messageBox(MsgKind::Info, QString(), QStringLiteral("无法载入图片文件,可能是格式不符合 !"));
        return;
    }
    // The layout keeps the picture's bytes, so the template carries it; the item takes its size.
    editItem(tsPicture, QStringLiteral("载入图片"), [&](TReportItem& i) {
        // The path is kept beside the bytes, but pictureSize works from the bytes alone, so the
        // original-size button does not need the file again.
        i.Picture = file;
        i.PictureData = bytes;
        i.AutoSize = true;
        i.Stretch = false;
        i.Width = size.width();
        i.Height = size.height();
    });
}

void TQRSMProperty::buildSumTab()
{
    const Tab t = tsSum;
    page(t, QStringLiteral("tsSum"), QStringLiteral("合计值属性"));
    m_sumList = combo(t, "eExprField", {}, QStringLiteral("求和字段"));
    connect(m_sumList, &QComboBox::textActivated, this, [this](const QString& entry) {
        editItem(tsSum, QStringLiteral("求和字段"), [&](TReportItem& i) {
            // The item stores an expression built from the entry, not the entry itself. The
            // caption is made from the item, so it must follow the assignment and not precede it.
            i.Expression = SumExpression(entry);
            i.Text = SumCaption(i);
        });
    });
    QComboBox* result = combo(t, "eResultType", {QStringLiteral("数字格式"), QStringLiteral("中文大写金额格式")},
                              QStringLiteral("格式"));
    connect(result, &QComboBox::activated, this, [this](int index) {
        editItem(tsSum, QStringLiteral("格式"), [index](TReportItem& i) {
            // The item keeps a word instead of the list position: 0 is stored as 数字 and 1 as 中文.
            // The caption is renewed because it is derived from the item.
            i.ResultType = index == 1 ? QStringLiteral("中文") : QStringLiteral("数字");
            i.Text = SumCaption(i);
        });
    });
    onFill(t, [this, result] {
        if (const TReportItem* i = item(tsSum)) {
            // An expression is not taken apart again. Entries are turned into expressions and
            // compared until the first match; a match on the third entry gives 2. With no match,
            // -1 leaves the list without a choice.
            int entry = -1;
            for (int n = 0; n < m_sumList->count() && entry < 0; ++n)
                if (SumExpression(m_sumList->itemText(n)) == i->Expression)
                    entry = n;
            m_sumList->setCurrentIndex(entry);
            result->setCurrentIndex(i->ResultType == QStringLiteral("数字") ? 0 : 1);
        }
    });
    // By position, SpeedButton2 is the font colour button and SpeedButton1 the fill button.
    // Neither has a swatch, hence the two nulls.
    textRows(t, {"eExprFont", "eExprSize", "eExprFontBold", "eExprFontItalic", "eExprFontUnderLine", "SpeedButton2", nullptr},
             {"SpeedButton1", nullptr, "eSumLeft", "eSumTop", "eSumAlignment"});
}

// This tab edits a band instead of an item, so its own controls read through bandOf and write
// through editBand. Two local helpers wrap that pattern for colours and numbers.
void TQRSMProperty::buildBandTab()
{
    const Tab t = tsBand;
    page(t, QStringLiteral("tsBand"), QStringLiteral(" 报表区域属性 "));
    fontRow(t, {"wBandFont", "wBandSize", "wFontBold", "wFontItalic", "wFontUnderLine", "wFontColor", "wFontColorShp"});
    row(t);
    // Getter and setter are plain function pointers, so the lambdas passed in may not capture
    // anything. They are copied into the handlers, which run after this function has returned.
    const auto bandColour = [this](const char* name, const char* swatchName, const QString& caption,
                                   QColor (*get)(const TReportBand&), void (*set)(TReportBand&, const QColor&)) {
        colourButton(
            tsBand, name, swatchName, caption,
            [this, get]() -> std::optional<QColor> {
                if (const TReportBand* b = bandOf(tsBand))
                    return get(*b);
                return std::nullopt;
            },
            [this, caption, set](const QColor& c) { editBand(caption, [&](TReportBand& b) { set(b, c); }); });
    };
    bandColour("BtnBandFull", "wBandFull", QStringLiteral("底色"), [](const TReportBand& b) { return b.Color; },
               [](TReportBand& b, const QColor& c) { b.Color = c; });
    bandColour("BtnShapPen", "wShapPen", QStringLiteral("边框颜色"), [](const TReportBand& b) { return b.Frame.Color; },
               [](TReportBand& b, const QColor& c) { b.Frame.Color = c; });
    // The sides differ only in button name, caption and the bool they set, so a pointer to member
    // picks the field: clicking BtnTop down sets Frame.Top to true.
    const struct {
        const char* name;
        QString caption;
        bool TFrameSpec::*side;
    } sides[] = {{"BtnTop", QStringLiteral("上边框"), &TFrameSpec::Top},
                 {"BtnBottom", QStringLiteral("下边框"), &TFrameSpec::Bottom},
                 {"BtnLeft", QStringLiteral("左边框"), &TFrameSpec::Left},
                 {"BtnRight", QStringLiteral("右边框"), &TFrameSpec::Right}};
    for (const auto& s : sides) {
        QToolButton* b = toggle(t, s.name, s.caption);
        // Copied out of the table, as is the caption in the capture: the handlers outlive the
        // local array and the loop reference.
        const auto side = s.side;
        connect(b, &QToolButton::clicked, this,
                [this, side, caption = s.caption](bool down) { editBand(caption, [&](TReportBand& band) { band.Frame.*side = down; }); });
        onFill(t, [this, b, side] {
            if (const TReportBand* band = bandOf(tsBand))
                b->setChecked(band->Frame.*side);
        });
    }
    row(t);
    const auto bandSpin = [this](const char* name, const QString& caption, int min, int max, int (*get)(const TReportBand&),
                                 void (*set)(TReportBand&, int)) {
        spin(
            tsBand, name, caption, min, max,
            [this, get]() -> std::optional<int> {
                if (const TReportBand* b = bandOf(tsBand))
                    return get(*b);
                return std::nullopt;
            },
            [this, caption, set](int v, int id) { editBand(caption, [&](TReportBand& b) { set(b, v); }, id); });
    };
    bandSpin("wBandFrameWidth", QStringLiteral("边框线宽"), 0, 100, [](const TReportBand& b) { return b.Frame.Width; },
             [](TReportBand& b, int v) { b.Frame.Width = v; });
    bandSpin("wBandHeight", QStringLiteral("高度"), 0, 1000, [](const TReportBand& b) { return qRound(b.Height); },
             [](TReportBand& b, int v) { b.Height = v; });
}

// Auto-size, auto-fit and the angle affect each other, so their handlers change the item through
// TQRLabel2. The style, depth, shadow and alignment controls set their fields directly.
void TQRSMProperty::buildWordArtTab()
{
    const Tab t = tsFontLabel;
    page(t, QStringLiteral("tsFontLabel"), QStringLiteral(" 艺术字属性 "));
    captionBox(t, "eCaption", QStringLiteral("标题"));
    QComboBox* style = combo(t, "eTextStyle",
                             {QStringLiteral("正常显示"), QStringLiteral("上凸字体1"), QStringLiteral("上凸字体2"),
                              QStringLiteral("下凹字体1"), QStringLiteral("下凹字体2"), QStringLiteral("自订阴影")},
                             QStringLiteral("效果"));
    style->setToolTip(QStringLiteral("设定阴影形式"));
    // The list position is stored as it is and has to follow TQRTextStyle: 0 is qtsNone, 3 is
    // qtsRecess1 and 5 is qtsShadow.
    connect(style, &QComboBox::activated, this, [this](int index) {
        editItem(tsFontLabel, QStringLiteral("效果"), [index](TReportItem& i) { i.TextStyle = index; });
    });
    onFill(t, [this, style] {
        if (const TReportItem* i = item(tsFontLabel))
            style->setCurrentIndex(i->TextStyle);
    });
    itemSpin(t, "eDepth", QStringLiteral("深度"), 1, 20, [](const TReportItem& i) { return i.Depth; },
             [](TReportItem& i, int v) { i.Depth = v; }, true);
    itemColourButton(t, "eShadow", "eShadowShp", QStringLiteral("阴影颜色"), [](const TReportItem& i) { return i.Shadow; },
                     [](TReportItem& i, const QColor& c) { i.Shadow = c; });
    row(t);
    // No size box: word art takes its character size from the width and height boxes further down,
    // so that name is null.
    fontRow(t, {"eFontName", nullptr, "eFontBold", "eFontItalic", "eFontUnderLine", "eFontColor", "eFontColorShp"});
    // The group is exclusive by default, so pressing one button releases the others. The ids 0, 1
    // and 2 stand for left, centre and right in both handlers below.
    QButtonGroup* alignment = new QButtonGroup(this);
    const char* alignNames[] = {"eAlignLeft", "eAlignCenter", "eAlignRight"};
    const QString alignCaptions[] = {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")};
    for (int n = 0; n < 3; ++n)
        alignment->addButton(toggle(t, alignNames[n], alignCaptions[n]), n);
    connect(alignment, &QButtonGroup::idClicked, this, [this](int id) {
        editItem(tsFontLabel, QStringLiteral("对齐"), [id](TReportItem& i) {
            // Only the horizontal bits are replaced. An item aligned right and vertically centred
            // stays vertically centred when id 1 makes it horizontally centred.
            i.Alignment = (i.Alignment & ~Qt::AlignHorizontal_Mask) |
                          (id == 0 ? Qt::AlignLeft : id == 1 ? Qt::AlignHCenter : Qt::AlignRight);
        });
    });
    onFill(t, [this, alignment] {
        // Centre is tested first, then right; anything else, including no horizontal flag at all,
        // shows as left.
        if (const TReportItem* i = item(tsFontLabel))
            alignment->button(i->Alignment & Qt::AlignHCenter ? 1 : i->Alignment & Qt::AlignRight ? 2 : 0)->setChecked(true);
    });
    row(t);
    m_autoSize = toggle(t, "eAutoSize", QStringLiteral("自动大小"));
    m_autoFit = toggle(t, "eAutoFit", QStringLiteral("自动适应"));
    connect(m_autoSize, &QToolButton::clicked, this, [this](bool down) {
        editItem(tsFontLabel, QStringLiteral("自动大小"), [down](TReportItem& i) {
            TQRLabel2 art(i);
            // SetAutoFit(false) has to come first. It takes back the widening by the aspect
            // factors and also clears AutoSize, which the next call then sets. In the other order
            // SetAutoSize(true) would clear AutoFit by itself, SetAutoFit(false) would find
            // nothing to do, and the item would keep its widened size.
            if (down)
                art.SetAutoFit(false);
            art.SetAutoSize(down);
        });
    });
    connect(m_autoFit, &QToolButton::clicked, this, [this](bool down) {
        editItem(tsFontLabel, QStringLiteral("自动适应"), [down](TReportItem& i) {
            TQRLabel2 art(i);
            // SetAutoFit(true) does not clear AutoSize, so the other mode is switched off here;
            // otherwise both flags could stay on.
            if (down)
                art.SetAutoSize(false);
            art.SetAutoFit(down);
        });
    });
    m_fontWidth = itemSpin(t, "eFontWidth", QStringLiteral("字宽"), 8, 800, [](const TReportItem& i) { return i.FontWidth; },
                           [](TReportItem& i, int v) { i.FontWidth = v; }, true);
    m_fontHeight = itemSpin(t, "eFontHeight", QStringLiteral("字高"), 8, 800,
                            [](const TReportItem& i) { return i.FontHeight; },
                            [](TReportItem& i, int v) { i.FontHeight = v; }, true);
    // The angle in degrees; 360 is 0. A turned text sizes itself again when auto-size is on.
    QSpinBox* angle = itemSpin(
        t, "eAngle", QStringLiteral("角度"), 0, 360, [](const TReportItem& i) { return i.Angle / 10; },
        [this](TReportItem& i, int v) {
            TQRLabel2 art(i);
            // Degrees become tenths: 45 is stored as 450. Going back, the division drops the rest,
            // so 455 tenths show as 45.
            art.SetAngle(v == 360 ? 0 : v * 10);
            if (i.Angle != 0) {
                // Taken from the button before SetAutoFit runs, because that call may clear the
                // item's AutoSize. With the button up only AutoSize is cleared, and auto-fit stays
                // as it is.
                const bool down = m_autoSize->isChecked();
                if (down)
                    art.SetAutoFit(false);
                art.SetAutoSize(down);
            }
        },
        true);
    angle->setToolTip(QStringLiteral("设定文字旋转角度"));
    onFill(t, [this] { showWordArtModes(); });
}

// Brings the buttons and boxes in line with the selected item. setChecked does not emit clicked,
// so this makes no edit; without an item the controls keep their state.
void TQRSMProperty::showWordArtModes()
{
    const TReportItem* i = item(tsFontLabel);
    if (!i)
        return;
    m_autoSize->setChecked(i->AutoSize);
    m_autoFit->setChecked(i->AutoFit);
    // With auto-fit the text takes the item's size: its measures are not typed.
    m_fontWidth->setEnabled(!i->AutoFit);
    m_fontHeight->setEnabled(!i->AutoFit);
}

} // namespace printing::designer
