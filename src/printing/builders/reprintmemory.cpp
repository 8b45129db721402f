/*
 * Wraps the A4 flags and the kept query of one TPrnInfor, held by reference, so each change lands
 * in the shared object. The state is not stored here but worked out from the two flags at each
 * call.
 */
#include "printing/builders/reprintmemory.h"

#include "core/prninfor.h"

namespace printing {

TReprintState TReprintMemory::State() const
{
    // Tested first, so a running reprint wins even if the offer flag is set too.
    if (m_infor.A4Printing)
        return TReprintState::Reprinting;
    return m_infor.A4Reprint ? TReprintState::Offered : TReprintState::Idle;
}

bool TReprintMemory::OffersA4() const { return m_infor.A4Reprint && !m_infor.A4Printing; }

void TReprintMemory::DialogStarts() { m_infor.A4Reprint = false; }

void TReprintMemory::Offer() { m_infor.A4Reprint = true; }

void TReprintMemory::Remember(const QString& sql, const QString& number)
{
    QString text = sql;
    // Removes each occurrence in any letter case, but only with exactly these spaces.
    text.remove(QStringLiteral(" order by RowNo "), Qt::CaseInsensitive);
    m_infor.LastPactSql = text;
    m_infor.LastPactArg = number;
}

void TReprintMemory::BeginReprint()
{
    m_infor.A4Printing = true;
    m_infor.A4Reprint = false;
}

void TReprintMemory::ReprintLayoutMade()
{
    m_infor.LastPactSql.clear();
    m_infor.LastPactArg.clear();
}

void TReprintMemory::EndReprint() { m_infor.A4Printing = false; }

const QString& TReprintMemory::Sql() const { return m_infor.LastPactSql; }
const QString& TReprintMemory::Number() const { return m_infor.LastPactArg; }

TReprintMemory ProgramReprintMemory() { return TReprintMemory(PrnInfor); }

} // namespace printing
