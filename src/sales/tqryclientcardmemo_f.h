#pragma once
// TQryClientCardMemo_F: the member consumption statement ("客户消费明细表"): one customer's purchases
// in a period line by line and, for a card ever topped up, the card balance after each line
// (members.h computes it).

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace sales {

class TQryClientCardMemo_F : public QWidget {
    Q_OBJECT
public:
    // Grid columns; row 0 holds the captions, column 0 the row numbers.
    enum Column { ColDate = 1, ColGoodsId, ColGoodsName, ColSeller, ColAmount, ColBalance, ColRemark };

    explicit TQryClientCardMemo_F(QWidget* parent = nullptr);

    QWidget* pTitle = nullptr;
    QLineEdit* eClient_ID = nullptr;
    QToolButton* eClient_IDBtn = nullptr;
    QLineEdit* eClient_Name = nullptr;
    QLineEdit* eLeaguer_Card = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    QWidget* pCaption = nullptr;
    QDateEdit* eStartDate = nullptr;
    QDateEdit* eEndDate = nullptr;
    QLabel* pSubTitle = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* pFooter = nullptr;

    // "统计&Q": the statement into the grid; false when refused or not read.
    bool BuildStatement();
    // "存成EXCEL &S".
    bool btnSaveClick();
    // The customer picker; a chosen customer's statement is built at once.
    void PickCustomer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void clearGrid(int rows);
    void clientChanged(const QString& id);
    void cardChanged(const QString& card);
};

} // namespace sales
