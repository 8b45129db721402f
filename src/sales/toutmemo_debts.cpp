// TOutMemo_F's client panels' commands (OutClientDebtMenu) and the keys the column widths are
// stored under.

#include "sales/outclientdebtmenu.h"
#include "sales/outmemorules.h"
#include "sales/toutmemo_f.h"

namespace sales {

void TOutMemo_F::SetupClientPanelCommands()
{
    if (!m_clientDebtMenu)
        m_clientDebtMenu = std::make_shared<OutClientDebtMenu>(*this);
    m_clientDebtMenu->Setup();
}

const QStringList& TOutMemo_F::WidthKeyOrder() const { return OutWidthKeyOrder(); }

}  // namespace sales
