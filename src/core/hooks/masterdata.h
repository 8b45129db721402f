#pragma once
// Master-data editors opened from the code picker (mode 'A' new, 'E' modify): goods (kind 'F'
// service item, 'M' goods), suppliers and clients by their row condition, goods groups, and the
// code-table editors by key. The launchers are shared::registerShared()'s (they open the editors
// through the form registry).

#include <QChar>
#include <QString>

#include "core/hook.h"

namespace hooks::masterdata {

inline Hook<void(QChar mode, const QString& condition, QChar kind)> EditGoods{"TDBVar.EditGoods", "商品档案"};
inline Hook<void(QChar mode, const QString& condition, const QString& level)> EditSupplier{
    "TDBVar.EditSupplier", "供应商档案"};
inline Hook<void(QChar mode, const QString& condition, const QString& clientType)> EditClientOrUnit{
    "TDBVar.EditClientOrUnit", "客户档案"};
inline Hook<void(QChar mode, const QString& condition)> EditMateGroup{"TDBVar.EditMateGroup", "商品组合"};

using CodeEditor = Hook<void(QChar mode, const QString& key)>;
inline CodeEditor EditStorePosCode{"TDBVar.EditStorePosCode", "货位"};
inline CodeEditor EditStaff{"TDBVar.EditStaff", "员工"};
inline CodeEditor EditEarnTypeCode{"TDBVar.EditEarnTypeCode", "收入类别"};
inline CodeEditor EditPayTypeCode{"TDBVar.EditPayTypeCode", "支出类别"};
inline CodeEditor EditClientTypeCode{"TDBVar.EditClientTypeCode", "客户类别"};
inline CodeEditor EditUnitCode{"TDBVar.EditUnitCode", "计量单位"};
inline CodeEditor EditColorCode{"TDBVar.EditColorCode", "颜色"};
inline CodeEditor EditReagentTypeCode{"TDBVar.EditReagentTypeCode", "剂型"};
inline CodeEditor EditMateKindCode{"TDBVar.EditMateKindCode", "商品类别"};
inline CodeEditor EditSelfDefKindCode{"TDBVar.EditSelfDefKindCode", "自定义类别"};
inline CodeEditor EditMediKindCode{"TDBVar.EditMediKindCode", "药品类别"};
inline CodeEditor EditAmtModeCode{"TDBVar.EditAmtModeCode", "结算方式"};
inline CodeEditor EditTrafficModeCode{"TDBVar.EditTrafficModeCode", "运输方式"};
inline CodeEditor EditBizTypeCode{"TDBVar.EditBizTypeCode", "业务类型"};
inline CodeEditor EditCardTypeCode{"TDBVar.EditCardTypeCode", "卡类型"};
inline CodeEditor EditBalanceModeCode{"TDBVar.EditBalanceModeCode", "结算模式"};
inline CodeEditor EditSupplyTypeCode{"TDBVar.EditSupplyTypeCode", "供应商类型"};
inline CodeEditor EditFixModeCode{"TDBVar.EditFixModeCode", "维修方式"};

} // namespace hooks::masterdata
