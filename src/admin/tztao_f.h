#pragma once
// TZTao_F "帐套管理": backs up the set in use, starts a new set from the current data (the unit
// takes the new set's name) and switches to another saved set. Server computer only.

#include <QDialog>

class QLabel;

namespace admin {

class TZTao_F : public QDialog {
    Q_OBJECT
public:
    explicit TZTao_F(QWidget* parent = nullptr);

    QLabel* lZTPath = nullptr;
    QLabel* lNewZTPath = nullptr;

public slots:
    void btnBakClick();
    void btnNewClick();
    void btnChangeClick();
};

} // namespace admin
