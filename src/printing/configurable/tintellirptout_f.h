#pragma once
// The editor of the configurable sales-out layout, "设置智能样式-销售出库单": the head, tail and body
// entries, the page, the title and the tail note in boxes named as in the settings file. The boxes
// load from and save to TIntelliSettings; closing always keeps the edits. "格式预览&V" prints the
// document DocNo in the layout as it stands, through the print path of the style "智能样式".

#include <QDialog>
#include <array>

#include "printing/configurable/intellisettings.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace printing {

class TIntelliRptOut_F : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString DocNo MEMBER DocNo)
public:
    explicit TIntelliRptOut_F(QWidget* owner = nullptr);

    void FillFieldLists();
    void LoadIntelliLayout();
    void SaveIntelliLayout();
    // "标题@数据" in place of a text holding "自设栏目".
    static void PresetCustomCaption(QLineEdit* box);

    // The boxes as settings, and back.
    TIntelliSettings Settings() const;
    void ShowSettings(const TIntelliSettings& s);

    void btnOKClick();
    void btnExitClick();
    void eIntelliTitle_OutBtnClick();

    QString DocNo;  // the sales-out number the print dialog hands over

    std::array<QLineEdit*, TIntelliSettings::HeadCount> eHCaption{}, eHL{}, eHT{};
    std::array<QComboBox*, TIntelliSettings::HeadCount> eHField{};
    std::array<QLineEdit*, TIntelliSettings::TailCount> eTCaption{}, eTL{}, eTT{};
    std::array<QComboBox*, TIntelliSettings::TailCount> eTField{};
    std::array<QLineEdit*, TIntelliSettings::BodyCount> eBCaption{}, eBW{};
    std::array<QComboBox*, TIntelliSettings::BodyCount> eBField{};
    QComboBox* eField_Body = nullptr;  // hidden: the column keys beside the body items
    QLineEdit *ePageWidth = nullptr, *ePageLength = nullptr, *eHeadLength = nullptr, *eTailLength = nullptr;
    QLineEdit *eTopMargin = nullptr, *eBottomMargin = nullptr, *eLeftMargin = nullptr, *eRightMargin = nullptr;
    QComboBox* eRowHeight = nullptr;
    QLineEdit *eIntelliTitle_Out = nullptr, *eTitleTop = nullptr, *eTailTop = nullptr;
    QPlainTextEdit* eIntelliTail = nullptr;
    QPushButton *btnOK = nullptr, *btnExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    TIntelliItemLists m_lists;
};

// Registers the editor with the form registry (the print dialog's "设计智能样式...").
void registerIntelliRptOut();

}  // namespace printing
