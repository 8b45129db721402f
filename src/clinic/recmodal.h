#pragma once
// Case templates (gRecModal) apart from their windows: the tree of a unit's templates by
// department, one template read by department and name, the checks before a save (both names
// given, the pair unique within the unit: a template may keep its own name), the save through
// P_gRecModal and the delete. Values are bound; every read keeps to the unit.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "clinic/recrecipedraft.h"
#include "core/form/fault.h"

namespace clinic {

struct RecModal {
    QString ComUnit_ID;  // empty: the current unit
    int List_No = 0;     // 0 for a new template
    QString Obj_Type;    // 科别
    QString Modal_Name;  // 名称
    RecTexts texts;
};

// One department of the tree with its templates' names, both in order.
struct RecModalBranch {
    QString Obj_Type;
    QStringList names;
    bool operator==(const RecModalBranch&) const = default;
};

// The unit's departments in order, each with its templates by name.
QList<RecModalBranch> LoadRecModalTree(const QString& unit = QString());
// The template of that department and name in the unit; none when missing.
std::optional<RecModal> FindRecModal(const QString& objType, const QString& modalName, const QString& unit = QString());
// The departments offered by the department list: distinct (the save dialog) or one per template
// (the template window's 新建 and 修改).
QStringList RecModalDepartments(bool distinct, const QString& unit = QString());

// The refusal of a save in mode 'A' or 'E': "科别不能为空！" on eObj_Type, "名称不能为空！" on
// eModal_Name (information), "此科别此名称已存在！" on eObj_Type when another template of the unit
// has the pair (in 'E' the template itself does not count).
std::optional<Fault> CheckRecModal(const RecModal& m, QChar mode);
// Writes the template ('A' numbers it as the unit's largest List_No + 1, 'E' updates List_No) as
// one save; false after the failure was shown.
bool SaveRecModal(const RecModal& m, QChar mode);
// Deletes the template of the unit; false after the failure was shown.
bool DeleteRecModal(int listNo, const QString& unit = QString());

} // namespace clinic
