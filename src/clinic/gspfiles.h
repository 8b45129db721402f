#pragma once
// The GSP document files: the fixed catalogue of the forms good-supply practice asks for, the
// program folder's "gsp" folder that holds them, what that folder lists, and the file a catalogue
// name opens (its spreadsheet, else its word-processor file).

#include <QString>
#include <QStringList>
#include <optional>

namespace clinic {

// The catalogue's 61 names, "1.《规范》培训年度计划" to "62.中药材、饮片质量验收记录" (no 60).
const QStringList& GspCatalogue();

// The folder "gsp" of the program folder, ending with the platform's separator.
QString GspFolder();

// The files of the folder (no sub-folders, no hidden files), by name; nothing when it is missing.
std::optional<QStringList> GspFolderFiles(const QString& folder);

// A catalogue name without its number: "12.个人培训记录" gives "个人培训记录".
QString GspCatalogueName(const QString& nodeText);

// The file a catalogue name opens in folder: name + ".xls" when there, else name + ".doc", else
// empty. base is folder + name, the path the missing-file question names.
QString GspCatalogueFile(const QString& folder, const QString& nodeText, QString* base = nullptr);

} // namespace clinic
