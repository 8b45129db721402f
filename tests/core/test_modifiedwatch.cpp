// The modified watch of the form families: what counts as a change of a form and what does not.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <functional>

#include "core/form/modifiedwatch.h"
#include "core/linegrid.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Every control is created as a child of window, directly or through picker, so Qt deletes them
// all when window is destroyed and no destructor is needed. As a member, window is already
// constructed when the constructor body runs, which is why it can be handed out as parent there.
struct Form {
    Form()
    {
        edit = new QLineEdit(&window);
        memo = new QPlainTextEdit(&window);
        combo = new QComboBox(&window);
        combo->addItems({"0.13", "0.17"});
        date = new QDateEdit(QDate(2026, 12, 14), &window);
        option = new QCheckBox(&window);
        grid = MakeLineGrid(&window, QStringLiteral("StringGrid1"), 4, 3, {"", "a", "b"});
        picker = new QDialog(&window);  // another window made with the form as parent
        pickerEdit = new QLineEdit(picker);
        // One cell is filled before a watch exists, so the case that empties cell (1, 1) makes a
        // real difference from the starting state.
        SetGridCell(grid, 1, 1, QStringLiteral("x"));
    }
    QWidget window;
    QLineEdit* edit;
    QPlainTextEdit* memo;
    QComboBox* combo;
    QDateEdit* date;
    QCheckBox* option;
    QTableWidget* grid;
    QDialog* picker;
    QLineEdit* pickerEdit;
};

} // namespace

TEST(ModifiedWatch, ChangesOfTheFormsValuesOnly)
{
    // Each row pairs one change with the answer expected afterwards. The put back row shows that
    // values are compared, not edits counted: "a" and then clear() ends at the starting text, so
    // the form is unmodified. Likewise, a control added later counts only once it holds something.
    const struct {
        const char* what;
        std::function<void(Form&)> change;
        bool modified;
    } cases[] = {
        {"nothing", [](Form&) {}, false},
        {"typed, then put back", [](Form& f) { f.edit->setText("a"); f.edit->clear(); }, false},
        {"an edit", [](Form& f) { f.edit->setText("a"); }, true},
        {"a memo", [](Form& f) { f.memo->setPlainText("a"); }, true},
        {"a combo box", [](Form& f) { f.combo->setCurrentIndex(1); }, true},
        {"a date", [](Form& f) { f.date->setDate(QDate(2026, 12, 15)); }, true},
        {"a check box", [](Form& f) { f.option->setChecked(true); }, true},
        {"a cell", [](Form& f) { SetGridCell(f.grid, 2, 1, "y"); }, true},
        {"a cell emptied", [](Form& f) { SetGridCell(f.grid, 1, 1, ""); }, true},
        {"empty rows added below", [](Form& f) { f.grid->setRowCount(9); }, false},
        {"the line numbers and titles", [](Form& f) { SetGridCell(f.grid, 0, 3, "3"); SetGridCell(f.grid, 1, 0, "t"); }, false},
        {"a box of another window", [](Form& f) { f.pickerEdit->setText("p"); }, false},
        {"a control made since, empty", [](Form& f) { new QLineEdit(&f.window); }, false},
        {"a control made since, filled", [](Form& f) { (new QLineEdit(&f.window))->setText("n"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form and watch for each row keep one change from leaking into the next.
        Form f;
        ModifiedWatch watch(&f.window);
        EXPECT_FALSE(watch.isModified());
        watch.reset();
        c.change(f);
        EXPECT_EQ(watch.isModified(), c.modified);
        // Resetting makes the changed values the new starting state, so even the rows that counted
        // as modified must now report false.
        watch.reset();
        EXPECT_FALSE(watch.isModified());
    }
    // An ignored control, and a change the controls do not show.
    Form f;
    ModifiedWatch watch(&f.window);
    // The same tick counted as a change in the table above, so the false below comes from ignore()
    // alone.
    watch.ignore(f.option);
    watch.reset();
    f.option->setChecked(true);
    EXPECT_FALSE(watch.isModified());
    // The flag is raised although no watched value differs, and reset() has to clear it too.
    watch.setModified();
    EXPECT_TRUE(watch.isModified());
    watch.reset();
    EXPECT_FALSE(watch.isModified());
}

} // namespace PRADOMI_TEST_FILE
