#include "printing/builders/tqrcarfix1_f.h"

namespace printing {

TQRCarFix1_F& TQRCarFix1_F::Create(TLayoutPrint& print) { return MakeForm<TQRCarFix1_F>(print); }

TQRCarFix1_F* TQRCarFix1_F::Of(const TLayoutPrint* print) { return FormOf<TQRCarFix1_F>(print); }

const QStringList& AccessoryCaptions()
{
    static const QStringList captions = QString::fromUtf8(
        "大灯 转向灯 刹车灯 示宽灯 牌照灯 车内灯 收音机 天线 点烟器 烟缸 电扇 摇把 空调器 反光镜 室内镜 门窗玻璃 雨刷器 "
        "喇叭 车门拉手 靠垫座椅 脚垫 遮阳板 轴头亮盖 千斤顶 备胎 手工具 前车牌号 后车牌号 运营牌 徽标 前商标 左右商标 "
        "中后商标 右后商标").split(QLatin1Char(' '));
    return captions;
}

QString AccessoryMark(const QString& flags, int n)
{
    return n >= 1 && flags.size() >= n && flags.at(n - 1) == QLatin1Char('1') ? QStringLiteral("O") : QStringLiteral("X");
}

void SetAccessoryMarks(TLayoutPrint& print, const QString& flags)
{
    for (int n = 1; n <= AccessoryCaptions().size(); ++n)
        print.setText(QStringLiteral("lCheckBox%1").arg(n), AccessoryMark(flags, n));
}

} // namespace printing
