#pragma once
// TStartBmp_F: the splash window shown while the program starts. It shows which product and edition
// is starting (title, edition colour, sub-title) and takes no input; start-up hides and frees it.

#include <QWidget>

class QFrame;
class QLabel;

class TStartBmp_F : public QWidget {
    Q_OBJECT
public:
    explicit TStartBmp_F(QWidget* parent = nullptr);  // builds the controls, then FormCreate
    ~TStartBmp_F() override;

    // Prepares the splash for the edition and back-end of this program folder. Also the only place
    // that reads the computer name.
    void FormCreate();

    // The panel's colour as it carries the edition.
    QColor backColor() const;

    static constexpr int kClientWidth = 379;
    static constexpr int kClientHeight = 221;
    static constexpr int kSysNameDesignLeft = 44;

    QFrame* pBack = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lSysName = nullptr;
    QLabel* lWWW = nullptr;
    QLabel* lCom = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* lSubName = nullptr;

private:
    void buildControls();
    void setBackColor(const QColor& c);
};
