// Administration windows over a full-schema embedded database, one function per measurement, each
// printing its median and worst over the rounds:
//   - opening the group window: its pages and every box of the rights catalogue made, shown and
//     painted (goal: under 0.3 s);
//   - loading a group that holds every code into its boxes (as 修改 does after the picker).
//
//   bench_admin [rounds, default 15]

#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "admin/groupsave.h"
#include "admin/register.h"
#include "admin/rightscatalogue.h"
#include "admin/tsgrouppower_f.h"
#include "benchsupport.h"
#include "core/operator.h"
#include "core/tsyspara.h"
#include "shared/register.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"

namespace {

void report(const char* what, std::vector<double> ms, const char* goal = "")
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-36s median %7.2f ms   worst %7.2f ms %s\n", what, ms[ms.size() / 2], ms.back(), goal);
}

// From nothing to the painted window.
void openGroupWindow(int rounds)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds + 1; ++i) {
        QElapsedTimer t;
        t.start();
        admin::TsGroupPower_F w;
        w.resize(1024, 700);
        w.show();
        w.grab();
        if (i > 0)  // the first round warms the fonts and styles
            ms.push_back(t.nsecsElapsed() / 1e6);
    }
    report("opening the group window", ms, "(goal < 300 ms)");
}

// A group of every code read into the boxes of an open window.
void loadEveryRight(int rounds)
{
    admin::SaveGroup(QLatin1Char('A'), {QStringLiteral("B1"), QStringLiteral("bench"), admin::rights::Codes()});
    admin::TsGroupPower_F w;
    w.show();
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        w.LoadGroupRights(QStringLiteral("B1"));
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    if (w.TickedCodes().size() != admin::rights::Codes().size())
        std::printf("loaded %lld codes of %lld\n", qlonglong(w.TickedCodes().size()), qlonglong(admin::rights::Codes().size()));
    report("loading a group of every code", ms);
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.ready())
        return 1;
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    RecordingShell shell;
    shared::registerShared();
    admin::registerAdmin();
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    SysPara.GoodsTitle = QStringLiteral("商品");
    openGroupWindow(rounds);
    loadEveryRight(rounds);
    return 0;
}
