#pragma once
// TServerLink_F "服务器连接设置": a client workstation names the database server; the connection
// is tried and, when it opens, the server is written into the edition's connection file (on
// Firebird the program then starts again).

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace admin {

// The help text of "连接不上的解决办法&H" (the firewall port of the back-end).
QString ServerLinkHelp(bool firebird);

class TServerLink_F : public QDialog {
    Q_OBJECT
public:
    explicit TServerLink_F(QWidget* parent = nullptr);

    QLineEdit* eDBServerName = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnTool = nullptr;  // SQL Server only

public slots:
    void btnOKClick();
    void btnHelpClick();
    // SQL Server's client configuration tool, after the question.
    void RunSqlClientConfig();
};

// hooks::admin::ShowServerLink: the window, modal.
void ShowServerLink(QWidget* parent);

} // namespace admin
