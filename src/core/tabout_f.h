#pragma once
// TAbout_F: the about box of the help menu (and of the navigator's "技术支持"): the program's title,
// the publisher and the links to its web site, mail and update page.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TAbout_F : public QDialog {
    Q_OBJECT
public:
    explicit TAbout_F(QWidget* parent = nullptr);  // builds, then FormCreate

    QLabel* Image1 = nullptr;
    QLabel* lProduct = nullptr;
    QLabel* lPublisher = nullptr;
    QLabel* lSite = nullptr;
    QLabel* lSite2 = nullptr;
    QLabel* lTechMail = nullptr;
    QLineEdit* eTechQQ = nullptr;
    QLabel* lTechTel = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lSaleMail = nullptr;
    QLabel* lSaleTel = nullptr;
    QLineEdit* eSaleQQ = nullptr;
    QPushButton* btnOK = nullptr;

    void FormCreate();
    void btnOKClick() { accept(); }

protected:
    void showEvent(QShowEvent* event) override;  // FormShow
};
