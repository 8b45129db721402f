#pragma once
// CarFixListForm: a list whose rows name a repair order (the orders themselves, or their lines)
// with the order commands installed on it: the buttons and menu items of AddCarFixControls, the
// command table's new/modify/browse/delete and the reopener of the focused order. The window
// built on it says how its list prints (printSql) and hands the car over (btnGetCarInforClick).

#include <QPushButton>
#include <QString>

#include "repair/carfixcommands.h"

namespace repair {

template <class QueryBase>
class CarFixListForm : public QueryBase {
public:
    // The command table's rows, as their controls run them.
    void btnAddClick() { this->runCommand(QStringLiteral("btnAdd")); }
    void btnUpdateClick() { this->runCommand(QStringLiteral("btnUpdate")); }
    void NViewFixClick() { this->runCommand(QStringLiteral("NViewFix")); }
    void btnDelClick() { this->runCommand(QStringLiteral("btnDel")); }
    // 打印报修单&P: the focused order with the list's statement over the view.
    void btnPrintFixClick()
    {
        if (this->hasRow())
            PrintCarFix(printSql(), this->currentValue(QStringLiteral("Fix_No")));
    }
    // 关联 › 领料信息 / 结算信息 of the focused order.
    void NOutInforClick()
    {
        if (this->hasRow())
            ShowCarFixPartsOut(this, this->currentValue(QStringLiteral("Fix_No")));
    }
    void NSettleClick()
    {
        if (this->hasRow())
            ShowCarFixSettle(this, this->currentValue(QStringLiteral("Fix_No")));
    }
    virtual void btnGetCarInforClick() = 0;

    QPushButton* btnAdd = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnPrintFix = nullptr;
    QPushButton* btnGetCarInfor = nullptr;

protected:
    using QueryBase::QueryBase;

    // The statement the print reads: the list's own, over the display view.
    virtual QString printSql() const = 0;

    // Called once by the window's constructor, before FormCreate.
    void AddCarFixCommands()
    {
        const auto button = [this](const QString& name, const QString& caption, std::function<void()> run) {
            return this->addCommand(name, caption, std::move(run));
        };
        controls = AddCarFixControls(this, button,
            {[this] { btnPrintFixClick(); }, [this] { btnGetCarInforClick(); }, [this] { NOutInforClick(); },
             [this] { NSettleClick(); }});
        btnAdd = controls.btnAdd;
        btnUpdate = controls.btnUpdate;
        btnDel = controls.btnDel;
        btnPrintFix = controls.btnPrintFix;
        btnGetCarInfor = controls.btnGetCarInfor;
        this->setReopener(CarFixReopener());
        this->addCommands(CarFixCommandTable(this));
    }

    CarFixControls controls;
};

} // namespace repair
