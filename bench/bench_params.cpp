// The system parameter dialog over a full-schema embedded database: opening it (filling every
// control from SysPara, all rules) and its OK with every parameter written in one transaction.
// Prints the median and worst of each over the given rounds.
//
//   bench_params [rounds, default 20]

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "admin/paracatalogue.h"
#include "admin/paramodel.h"
#include "admin/parasave.h"
#include "admin/tspara_f.h"
#include "benchsupport.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/tdbvar_para.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"

namespace {

// Sorts its own copy, then reads the middle and the last figure, so ms must hold at least one.
// With the default 20 rounds the median is index 10, the eleventh smallest.
void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s median %7.2f ms   worst %7.2f ms\n", what, ms[ms.size() / 2], ms.back());
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.ready())
        return 1;
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    RecordingShell shell;
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    // Written to the database first and loaded afterwards, so that SysPara already holds this
    // value when the first dialog is filled from it.
    TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(QStringLiteral("ViewBatch_No"), QStringLiteral("Y")));
    TDBVarPara::LoadSysPara();

    std::vector<double> open, model, ok, checks, save, apply;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        {
            // The dialog lives in this inner block, so it is destroyed before the model is timed
            // without a window, and each round opens a new one.
            admin::TsPara_F w;
            w.show();
            open.push_back(t.nsecsElapsed() / 1e6);
            // Every switch changed, so that every key is written with a new value.
            for (const admin::para::Control& c : admin::para::catalogue())
                if (c.kind == admin::para::Kind::Check)
                    w.model().setOn(c.objectName(), !w.model().on(c.objectName()));
            // These four calls must follow the loop, since they override its switching. The first
            // three switches get the same value in every round, and cbFourDir goes back to the
            // value the model kept from loading.
            w.model().setOn(QStringLiteral("cbOBatchNo"), false);
            w.model().setOn(QStringLiteral("cbViewBatch_No"), true);
            w.model().setOn(QStringLiteral("cbPermitOut"), false);
            w.model().setOn(QStringLiteral("cbFourDir"), w.model().fourDirAtLoad);
            // Emptied here so that the message printed after a refusal comes from this round.
            b.msgs.clear();
            t.restart();
            admin::para::PrepareSave(w.model());
            checks.push_back(t.nsecsElapsed() / 1e6);
            // A second timer measures the steps one by one while t keeps running from before
            // PrepareSave; the figure stored in ok therefore reaches from there to the end of
            // accept().
            QElapsedTimer s;
            s.start();
            admin::para::SaveParas(w.model());
            save.push_back(s.nsecsElapsed() / 1e6);
            s.restart();
            admin::para::ApplySaved();
            apply.push_back(s.nsecsElapsed() / 1e6);
            w.accept();
            ok.push_back(t.nsecsElapsed() / 1e6);
            // accept() can leave the dialog open, so its return proves nothing. The window must be
            // hidden and the result Accepted, or the program ends with the last message.
            if (w.isVisible() || w.result() != QDialog::Accepted) {
                std::fprintf(stderr, "OK refused: %s\n", qPrintable(b.msgs.last()));
                return 1;
            }
        }
        t.restart();
        // Filled from SysPara as the save just above left it, with no controls involved. Set
        // against the opening time, this shows how much the window itself costs.
        admin::para::ParaModel m(SysPara.EditionNo);
        m.fill(SysPara);
        model.push_back(t.nsecsElapsed() / 1e6);
    }
    {
        // The database part alone: every key's upsert in one batch.
        SaveBatch batch;
        // The added x makes each value differ from the one this model would save. Such values are
        // no longer proper settings, so this part has to come after the rounds that load and save
        // real ones. The batch is built before the timer starts.
        for (const admin::para::ParaValue& v : admin::para::SaveValues(admin::para::ParaModel('1')))
            TDBVarPara::AddParaUpsert(batch, v.key, v.value + QStringLiteral("x"));
        QElapsedTimer t;
        t.start();
        TMVarsSql::ExecSaveBatch(batch);
        std::printf("batch of %d upserts alone: %.2f ms\n", int(batch.statements().size()), t.nsecsElapsed() / 1e6);
    }
    std::printf("parameter dialog, %d rounds, %zu keys written per OK\n", rounds,
                size_t(admin::para::catalogue().size()));
    report("open (window, fill, all rules)", open);
    report("fill and rules alone (no window)", model);
    report("  checks", checks);
    report("  save (one transaction, files)", save);
    report("  in force (formats, menu, status bar)", apply);
    report("OK in all", ok);
    return 0;
}
