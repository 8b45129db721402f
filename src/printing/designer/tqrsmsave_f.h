#pragma once
// The save information of a template ("保存信息"): creator, description, public or private,
// read-only or modifiable and the creation date. The template component creates it and reads it
// without showing it, so its initial values go into every header it writes.

#include <QDialog>

#include "printing/designer/templatefile.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace printing {

class TQRSMSave_F : public QDialog {
    Q_OBJECT
public:
    explicit TQRSMSave_F(QWidget* parent = nullptr);

    // The header the dialog describes; kind as the component expects it.
    ReportTemplateHeader Header(const QString& kind) const;

    QLabel* LAuthor = nullptr;
    QLineEdit* QRMemo = nullptr;
    QRadioButton* RBPublic = nullptr;
    QRadioButton* RBPrivate = nullptr;
    QRadioButton* RBRead = nullptr;
    QRadioButton* RBWrite = nullptr;
    QLabel* LDate = nullptr;

protected:
    // Today's date once shown.
    void showEvent(QShowEvent* event) override;

private:
    void RBPublicClick();
    void RBPrivateClick();
};

} // namespace printing
