/*
 * Links a fixed catalogue of numbered form names to document files in a folder. The catalogue's
 * entries have the shape "number.name"; GspCatalogueFile strips the number and looks for a
 * document of that name, so a file must be named exactly like its form.
 */
#include "clinic/gspfiles.h"

#include <QDir>
#include <QFileInfo>

#include "core/setup.h"
#include "core/tmvars_files.h"

namespace clinic {

// Built once, on the first call, and then shared by reference.
const QStringList& GspCatalogue()
{
    static const QStringList names = [] {
        const char* const forms[] = {
            "《规范》培训年度计划", "《规范》培训效果评价调查表", "QC小组课题注册登记表", "报损商品台帐",
            "玻璃仪器质量验收记录", "不合格商品报损审批表", "方针目标实施情况检查表", "方针目标实施情况评价汇总表",
            "非强制检定计量器具检定记录卡", "个人《规范》培训记录", "个人健康档案", "个人培训记录",
            "顾客投拆查询商品质量记录表", "顾客意见薄", "贵细中药材质量验收记录", "化学试剂检验报告书",
            "化学试剂质量验收记录", "化验室检品登记表", "化验原始记录", "计量器具管理台帐",
            "季度医药商品质量信息报表", "检验卡", "健康检查汇总表", "卡片式样", "库存商品养护检查记录",
            "库房温湿度记录表", "库外温湿度记录表", "门市中药配剂处方记录", "年方针目标展开图", "培训记录统计表",
            "强制检定工作计量器具定期检定记录卡", "商品抽（送）验单", "商品出库复核记录", "商品经营审批表",
            "商品停销通知单", "商品养护档案表", "商品质量、质量管理征询意见书", "商品质量查询便函",
            "商品质量查询登记表", "商品质量复检通知单", "商品质量信息反馈单", "天平及精密仪器使用记录",
            "退货通知单", "销货退回商品台帐", "效期药品示意表", "信息传递反馈单", "养护设备使用记录",
            "药品催销表", "药品检验报告书", "药品生产经营企业目录", "药品质量档案", "药品质量验收记录",
            "医疗器械检测报告书", "医疗器械检测登记表", "医疗器械检测原始记录", "医疗器械质量验收记录",
            "医药商品拒收报告单", "有效期、使用期药品催销表", "有质量问题典型品种事例", "直接接触药品人员体检表",
            "中药材、饮片质量验收记录"};
        QStringList out;
        int number = 0;
        for (const char* form : forms) {
            ++number;
            // The 59th form gets 59, the 60th gets 61 and the last, the 61st, gets 62. A form's
            // position in the array is thus its number, so inserting one renumbers those after it.
            if (number == 60)  // the catalogue has no 60
                ++number;
            out << QString::number(number) + QLatin1Char('.') + QString::fromUtf8(form);
        }
        return out;
    }();
    return names;
}

QString GspFolder()
{
    return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("gsp")) + QDir::separator();
}

// A missing folder gives nullopt, while an existing folder without files gives an empty list, so
// callers can tell the two apart.
std::optional<QStringList> GspFolderFiles(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return std::nullopt;
    return dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

QString GspCatalogueName(const QString& nodeText)
{
    // Cuts at the first dot only: "3.a.b" gives "a.b", and text without a dot is returned whole.
    const qsizetype dot = nodeText.indexOf(QLatin1Char('.'));
    return dot < 0 ? nodeText : nodeText.mid(dot + 1);
}

QString GspCatalogueFile(const QString& folder, const QString& nodeText, QString* base)
{
    const QString path = TMVarsFiles::JoinPath(folder, GspCatalogueName(nodeText));
    // Set before the search, so the caller gets the path without extension even when no file is
    // found.
    if (base)
        *base = path;
    // The order is the preference: with both files present, the .xls is returned.
    for (const char* ext : {".xls", ".doc"})
        if (QFileInfo(path + QLatin1String(ext)).isFile())
            return path + QLatin1String(ext);
    return {};
}

} // namespace clinic
