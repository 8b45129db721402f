#pragma once
// The template tree that the case record window and the template window share: one top node per
// department of the unit (images 0 and 1), under it one node per template (images 2 and 3), the
// top nodes expanded, rebuilt whole each time; and the dialog that stores the texts of a record
// as a new template.

#include <QString>

#include "clinic/recrecipedraft.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace clinic {

void FillRecModalTree(QTreeWidget* tree, const QString& unit = QString());
// A template node (below the top level): its department and name; false for a department node.
bool RecModalNodeOf(const QTreeWidgetItem* item, QString& objType, QString& modalName);

// "病历保存到模板": TRecModalSave_F over the texts, modal; true when it saved a template.
bool SaveTextsToRecModal(const RecTexts& texts, QWidget* owner = nullptr);

} // namespace clinic
