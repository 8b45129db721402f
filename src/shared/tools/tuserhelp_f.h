#pragma once
// TUserHelp_F: the operation manual of the running edition ("<edition>Help.htm" beside the
// program, UTF-8) in a browser window inside the main window; opened once by "操作手册".

#include <QWidget>

class QPushButton;
class QTextBrowser;
class TMain_F;

namespace shared {

class TUserHelp_F : public QWidget {
    Q_OBJECT
public:
    explicit TUserHelp_F(QWidget* parent = nullptr);
    ~TUserHelp_F() override;

    QTextBrowser* WebBrowser1 = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnForward = nullptr;
    QPushButton* btnExit = nullptr;

    void btnBackClick();
    void btnForwardClick();
};

// The manual file of the running edition.
QString ManualFile();
// TMain_F.NHelpClick: a missing file is reported with its full path; otherwise the manual window
// opens, or the open one comes to the front, in normal size. The main window is reached through
// the shell; the hook hands it over only to say who asks.
void NHelpClick(TMain_F* main);

} // namespace shared
