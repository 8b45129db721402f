#pragma once
// Sales-out styles 25 to 28: the wide members of the delivery layout form's sales-out family
// (storage location, dosage form, piece counts; style 26 with its page amount in capital words
// and the document total in its header, style 28 with tax-inclusive columns).

#include "printing/builders/trpt_fh_member.h"

namespace printing {

TMemberStyle OutMember25();
TMemberStyle OutMember26();
TMemberStyle OutMember27();
TMemberStyle OutMember28();
void PrintOutStyle25(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle26(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle27(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle28(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
