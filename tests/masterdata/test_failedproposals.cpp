// Proposals read from the database: a read that fails proposes nothing, after one error box, instead
// of a first code ("0001", unit "1") that may already be taken.
#include <gtest/gtest.h>

#include <functional>

#include "core/msghost.h"
#include "masterdata/comunitsave.h"
#include "masterdata/goodsrules.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

TEST(FailedProposals, ProposeNothingAfterOneErrorBox)
{
    TestDatabase db;  // no tables: every read fails
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    const struct {
        const char* name;
        std::function<QString()> propose;
    } rows[] = {
        {"goods ID", [] { return masterdata::ProposeMaterialID(QStringLiteral("YP"), QString(), QStringLiteral("01"), false); }},
        {"unit ID", [] { return masterdata::SuggestNextUnitID(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        msgs.clear();
        EXPECT_EQ(r.propose(), QString());
        ASSERT_EQ(msgs.shown.size(), 1) << qPrintable(msgs.texts().join(" / "));
        EXPECT_EQ(msgs.shown[0].kind, MsgKind::Error);
    }
}

}  // namespace PRADOMI_TEST_FILE
