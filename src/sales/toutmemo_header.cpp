// TOutMemo_F's header fields: the calls others make into its OutHeaderFields.

#include "sales/outheaderfields.h"
#include "sales/toutmemo_f.h"

namespace sales {

OutHeaderFields& TOutMemo_F::headerFields() const
{
    // The helper is built by whichever forwarder runs first and reused after that. The accessor is
    // const so that HeaderEnterFields and HeaderEnterTarget can call it, while the helper wants a
    // form it may change, hence the const_cast.
    if (!m_headerFields)
        m_headerFields = std::make_shared<OutHeaderFields>(const_cast<TOutMemo_F&>(*this));
    return *m_headerFields;
}

void TOutMemo_F::SetupHeaderCommands() { headerFields().Setup(); }

QList<QWidget*> TOutMemo_F::HeaderEnterFields() const { return headerFields().EnterFields(); }

// toGrid goes through by reference, so whatever the helper writes there lands in the caller's own
// variable.
QWidget* TOutMemo_F::HeaderEnterTarget(QWidget* from, bool& toGrid) const { return headerFields().EnterTarget(from, toGrid); }

bool TOutMemo_F::HeaderEnter(QWidget* from) { return headerFields().Enter(from); }

void TOutMemo_F::eStorePos_ID2BtnClick() { headerFields().PickTargetStore(); }

void TOutMemo_F::EnableLoadFromIn() { headerFields().EnableLoadFromIn(); }

void TOutMemo_F::MakeClientInvoiceNo() { headerFields().MakeClientInvoiceNo(); }

void TOutMemo_F::eTrafficMode_IDBtnClick() { headerFields().PickTrafficMode(); }

void TOutMemo_F::eCo_SellerBtnClick() { headerFields().PickSeller(); }

void TOutMemo_F::ChooseBizType() { headerFields().ChooseBizType(); }

}  // namespace sales
