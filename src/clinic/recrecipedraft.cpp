/*
 * Gives the eleven texts an index, so that template code can loop over column names and fields
 * together.
 */
#include "clinic/recrecipedraft.h"

namespace clinic {

const QStringList& RecTexts::columns()
{
    static const QStringList names{QStringLiteral("Main_Info"), QStringLiteral("Now_His"),   QStringLiteral("Old_His"),
                                   QStringLiteral("Drug_His"),  QStringLiteral("Person_His"), QStringLiteral("Wed_His"),
                                   QStringLiteral("Month_His"), QStringLiteral("Family_His"), QStringLiteral("Body_Chk"),
                                   QStringLiteral("Assis_Chk"), QStringLiteral("Cure_View")};
    return names;
}

QString& RecTexts::at(int i)
{
    // Must keep the order of columns(): index 3 is Drug_His in both. There is no range check.
    QString* const fields[kCount] = {&Main_Info,  &Now_His,    &Old_His,  &Drug_His,  &Person_His, &Wed_His,
                                     &Month_His, &Family_His, &Body_Chk, &Assis_Chk, &Cure_View};
    return *fields[i];
}

const QString& RecTexts::at(int i) const
{
    // The cast only shares the table above; nothing is written, and the result is const again.
    return const_cast<RecTexts*>(this)->at(i);
}

} // namespace clinic
