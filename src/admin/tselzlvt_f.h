#pragma once
// TselZlvt_F: writes the conversion files from which another edition of the series builds its
// database: the basic information always, purchase, sales and finance as ticked.

#include <QDialog>

class QCheckBox;

namespace admin {

class TselZlvt_F : public QDialog {
    Q_OBJECT
public:
    explicit TselZlvt_F(QWidget* parent = nullptr);

    QCheckBox* cbIn = nullptr;
    QCheckBox* cbOut = nullptr;
    QCheckBox* cbAcc = nullptr;

public slots:
    void btnExportFileClick();
};

}  // namespace admin
